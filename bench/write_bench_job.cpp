// Writes the benchmarks' job of n elements (default: the most a file can hold) as a job file, the
// input of the command-line tool's memory measurement in scripts/bench.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_inputs.h"
#include "model/files/job_file.h"

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FILE [ELEMENTS]\n", argv[0]);
        return 2;
    }
    const std::size_t n = argc == 3 ? std::strtoul(argv[2], nullptr, 10) : korvadel::bench::kMaxElements;
    const korvadel::ResultCode code = korvadel::writeJobFile(argv[1], korvadel::bench::makeJob(n));
    if (code != korvadel::rc::Ok) {
        std::fprintf(stderr, "%s: cannot write %s (code %d)\n", argv[0], argv[1], static_cast<int>(code));
        return 1;
    }
    return 0;
}
