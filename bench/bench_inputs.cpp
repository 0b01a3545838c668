/*
 * Builds the seeded benchmark inputs: a job assembled from random elements plus generated
 * materials, bands, information records, billing items and customer data; a variant of that job
 * whose last band and material carry codes only the catalogues hold; and board and edge-band
 * catalogues whose codes come from the same code builders as the job's. The same seed always
 * yields the same inputs, because each generator draws from its own mt19937 in a fixed order. The
 * scratch folder is chosen once and kept in a function-local static that removeScratchFolder also
 * reads.
 */
#include "bench/bench_inputs.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string_view>

#include "support/catalogue_builders.h"
#include "support/element_builders.h"

namespace korvadel::bench {

namespace {

constexpr std::string_view kDecors[] = {"BELA", "HRAST", "ORAH", "BUKVA", "SIVA", "ANTRACIT", "JASEN", "TRESNJA"};

// Text followed by a number, appended rather than concatenated: GCC 12 warns wrongly about a
// literal added to a temporary string at -O3.
std::string numbered(std::string_view text, std::size_t number)
{
    std::string s(text);
    s += std::to_string(number);
    return s;
}

std::string materialCode(std::size_t i)
{
    // For example, i = 1 gives "P1001". The board catalogue numbers its records from 1 as well, so
    // a catalogue of at least 50 records holds every material code used here, including P1050.
    return numbered("P", 1000 + i);
}
std::string bandCode(std::size_t i)
{
    // For example, i = 1 gives "KT101". The edge-band catalogue covers 1 to 60, so it holds
    // bandCode(50), "KT150".
    return numbered("KT", 100 + i);
}

JobEdgeBand band(std::uint16_t id, const std::string& code)
{
    return test::makeBand(id, code, "ABS " + code + " 22/2", 0.85 + id * 0.1, 2.0);
}

// $KORVADEL_BENCH_DIR when it is set and not empty.
const char* configuredScratchFolder()
{
    const char* configured = std::getenv("KORVADEL_BENCH_DIR");
    return configured && *configured ? configured : nullptr;
}

} // namespace

Job makeJob(std::size_t n, std::uint32_t seed)
{
    // The material count is drawn before the band count; swapping these draws changes both counts
    // for a given seed.
    std::mt19937 dice(seed);
    test::RandomJobShape shape;
    shape.textureShare = 0.4;
    shape.materialCount = static_cast<std::uint16_t>(2 + dice() % 4); // 2..5
    shape.bandCount = static_cast<std::uint8_t>(2 + dice() % 5);      // 2..6
    shape.infoCount = 8;

    Job job;
    job.elements = test::randomElements(n, seed, shape);
    for (std::uint16_t m = 1; m <= shape.materialCount; ++m) {
        // Material m gets code materialCode(m) and decor kDecors[m % 8], so m = 1 gives P1001 with
        // HRAST.
        job.materials.push_back(test::makeBoard(materialCode(m), "IVERAL " + std::string(kDecors[m % 8]) + " 18", 2800,
                                                2070, static_cast<std::uint8_t>(m % 2), 14.5 + m));
    }
    for (std::uint16_t b = 1; b <= shape.bandCount; ++b)
        job.edgeBands.push_back(band(b, bandCode(b)));
    for (std::uint16_t i = 1; i <= shape.infoCount; ++i)
        job.addInfo.push_back(test::makeInfo(i, {numbered("Kupac ", i), "Rupe za sarke", "", numbered("Fiok ", i)}));
    for (int i = 0; i < 5; ++i)
        job.openItems.push_back(test::makeItem(numbered("Okov ", i), numbered("OK", i), 1.5 * i, i + 1));
    for (int i = 0; i < 2; ++i)
        job.bookedItems.push_back(test::makeItem(numbered("Secenje ", i), numbered("SEC", i), 3, 10));
    job.customerNumber = 4711;
    job.customerName = "Stolarija Petrovic";
    job.customerAddress = "Zanatska 12, Kragujevac";
    job.customerPhone = "034 123 456";
    job.noteLines = {"Kuhinja, gornji elementi", "Isporuka petak"};
    // This matches materials.front(), because the first board pushed is material 1.
    job.currentMaterialCode = materialCode(1);
    job.currentMaterialLabel = job.materials.front().label();
    job.currentMaterialPosition = 1;
    return job;
}

Job makeIncomingJob(std::size_t n, std::uint32_t seed, bool unknownCodes)
{
    Job job = makeJob(n, seed);
    // Codes past the ones makeJob uses are in the catalogues only.
    JobEdgeBand& fetchedBand = job.edgeBands.back();
    // The band keeps its id and only its code changes, so elements that refer to that id now use a
    // code the job did not have before.
    fetchedBand = band(fetchedBand.id(), bandCode(50));
    job.materials.back() = test::makeBoard(materialCode(50), "MDF BELI 19");
    if (unknownCodes) {
        // Index size() - 2 is always valid here, since makeJob creates at least two bands and two
        // materials; it is also never the entry replaced above.
        JobEdgeBand& unknownBand = job.edgeBands[job.edgeBands.size() - 2];
        unknownBand = band(unknownBand.id(), "NEPOZNATA");
        job.materials[job.materials.size() - 2] = test::makeBoard("NEPOZNAT", "Nepoznata ploca");
    }
    return job;
}

BoardCatalogue makeBoardCatalogue(std::size_t n, std::uint32_t seed)
{
    std::mt19937 dice(seed);
    BoardCatalogue boards;
    boards.reserve(n);
    for (std::size_t i = 1; i <= n; ++i) {
        // Each record draws its decor and then its price, in that order; changing the order
        // changes every later record.
        const std::string_view decor = kDecors[dice() % 8];
        // The kind cycles with i: 1 gives IVERAL, 2 MEDIAPAN and 3 MDF.
        const std::string kind = (i % 3 == 0) ? "MDF " : (i % 3 == 1) ? "IVERAL " : "MEDIAPAN ";
        BoardMaterial b =
            test::makeBoard(materialCode(i), kind + std::string(decor) + numbered(" ", 8 + i % 30), 2800, 2070,
                            static_cast<std::uint8_t>(i % 2), 10.0 + static_cast<double>(dice() % 4000) / 100.0);
        b.setNumber(static_cast<std::int32_t>(i));
        boards.push_back(b);
    }
    return boards;
}

EdgeBandCatalogue makeEdgeBandCatalogue()
{
    EdgeBandCatalogue bands;
    for (std::size_t i = 1; i <= 60; ++i)
        bands.push_back(test::makeEdgeBand(bandCode(i), "ABS " + bandCode(i) + " 22/2", 2.0, 22, 0.9));
    return bands;
}

const std::string& scratchFolder()
{
    static const std::string folder = [] {
        namespace fs = std::filesystem;
        fs::path path;
        if (const char* configured = configuredScratchFolder()) {
            path = configured;
        } else {
            // A random suffix keeps separate runs from sharing a folder.
            path = fs::temp_directory_path() / numbered("korvadel-bench-", std::random_device{}());
        }
        fs::create_directories(path);
        return path.string();
    }();
    return folder;
}

void removeScratchFolder()
{
    // Calling this before any scratchFolder call first creates the folder and then removes it.
    if (configuredScratchFolder() == nullptr)
        std::filesystem::remove_all(scratchFolder());
}

} // namespace korvadel::bench
