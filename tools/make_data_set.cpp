// Writes the default program folder from the sources in data/: used by the build for the folder
// next to the executables and for the installed default files.

#include <cstdio>
#include <exception>

#include "data_set.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SOURCE_DIR OUTPUT_DIR [OUTPUT_DIR ...]\n", argv[0]);
        return 2;
    }
    try {
        const auto data = korvadel::dataset::readDataSet(argv[1]);
        for (int i = 2; i < argc; ++i)
            korvadel::dataset::writeDataSet(data, argv[i]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_data_set: %s\n", e.what());
        return 1;
    }
    return 0;
}
