// Writes the starting corpus of every fuzz target, built with the project's own record classes
// and fixture builders: seeds.cpp OUTDIR gives OUTDIR/<target>/<seed>.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/job.h"
#include "model/settings/settings_block.h"
#include "model/settings/user_interface_block.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"
#include "support/job_file_builders.h"
#include "util/real48.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Root folder for every seed, set from the command line in main before any seed function runs;
// each target gets a subfolder named after it.
fs::path outRoot;
// Counts the seed files written so far, for the summary line main prints at the end.
int written = 0;

// Writes one seed file at outRoot/target/name, creating the target's folder if needed and
// replacing any older file of that name; any failure ends the program with status 1.
void seed(std::string_view target, std::string_view name, const Bytes& bytes)
{
    const fs::path dir = outRoot / target;
    fs::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so a file that could not be opened fails here too, since writing to
    // an unopened stream sets its error state.
    if (!out) {
        std::fprintf(stderr, "cannot write seed %s/%s\n", std::string(target).c_str(), std::string(name).c_str());
        std::exit(1);
    }
    ++written;
}

void seedText(std::string_view target, std::string_view name, std::string_view text)
{
    // Copies the text's bytes as they stand, with no terminator, so an empty text gives an empty
    // file.
    seed(target, name, Bytes(text.begin(), text.end()));
}

void real48Seeds()
{
    // Numbers the seeds value0 to value7 in the order of the list below.
    int i = 0;
    for (double v : {0.0, 1.0, -2.5, 12.5, 3.008, 1e30, -1e-30, 99999.99}) {
        const auto encoded = korvadel::encodeReal48(v);
        // Each fuzz_real48 seed is the six encoded bytes followed by the eight raw bytes of the
        // same double, 14 bytes in all; the target decodes the first six and, from 14 bytes on,
        // reads the double at offset 6 for its second check.
        Bytes b(encoded.begin(), encoded.end());
        std::uint8_t raw[sizeof v];
        std::memcpy(raw, &v, sizeof v);
        b.insert(b.end(), raw, raw + sizeof v);
        seed("fuzz_real48", "value" + std::to_string(i++), b);
    }
}

void tableKtSeeds()
{
    seedText("fuzz_table_kt", "plain", "BELA 18,K1,K2,K3\r\nCRNA,K4\r\n");
    seedText("fuzz_table_kt", "quoted", "\"BELA 18\",\"K1,2\",K3\n\"A\"\"B\",X\n");
    seedText("fuzz_table_kt", "empty-fields", "M,,\"\",K1,  K2,\"\"\"Q\"\"\",\"open,K5\n");
    seedText("fuzz_table_kt", "long", "M,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n");
}

void csvImportSeeds()
{
    seedText("fuzz_csv_import", "export", "\xEF\xBB\xBFRB,DUZINA,SIRINA,KOM,OZNAKA,MATERIJAL,TEKSTURA,PRIORITET,KT_GORE\r\n"
                                          "1,720,560,2,\"Bok, levi\",IV18,1,0,ABS\r\n");
    seedText("fuzz_csv_import", "spreadsheet", "Naziv;Length (cm);Width;Qty;Edge top;INFO2\n\"Vrata\n2\";72,5;40;x;K;a\n");
    seedText("fuzz_csv_import", "no-header", "720\t560\t2\tPolica\n0\t1\t65536\n");
}

void codecSeeds()
{
    seedText("fuzz_codec", "ascii", "Iveral 18 bela, 2800x2070");
    seedText("fuzz_codec", "code-page", "\x8A\x9A\xC8\xE8\xC6\xE6\xD0\xF0\x8E\x9E \x80 \x81\x83\x88\x90\x98");
    seedText("fuzz_codec", "utf8", "\xC5\xA0\xC4\x8D \xE2\x82\xAC \xC2\xB2 \xF0\x9F\x98\x80 \xED\xA0\x80 \xC0\xAF");
}

void numericSeeds()
{
    const char* texts[] = {"", "-", "+", "-12", "007", "1a2", "12 ", ".5", "-1.25", "3", "1,5", "2.50", "0.333",
                           "123456789.987654321", "99999999999", "-.", "12,345", "1.2.3", "+0.000"};
    int i = 0;
    for (const char* t : texts) {
        // The counter is bumped here, so the cleaner's first byte below is built from the
        // following index: for the first text i is already 1, giving 1 + 8 = 9; its values stay
        // within 0 to 31.
        const std::string name = "text" + std::to_string(i++);
        seedText("fuzz_parse_integer", name, t);
        seedText("fuzz_parse_decimal", name, t);
        // The cleaner's first byte picks the decimal count and the length unit.
        seedText("fuzz_clean_numeric", name, std::string(1, static_cast<char>(i % 8 + 8 * (i % 4))) + t);
    }
}

// Lays the records' bytes end to end in list order; it takes any range whose elements offer
// bytes().
Bytes concat(const auto& records)
{
    Bytes out;
    for (const auto& r : records)
        out.insert(out.end(), r.bytes().begin(), r.bytes().end());
    return out;
}

void bandFileSeeds()
{
    using korvadel::test::makeBand;
    // An empty file is a seed of its own, apart from the three-band list.
    seed("fuzz_band_file", "empty", {});
    korvadel::JobEdgeBandList bands{makeBand(1, "K1", "Bela 2mm", 1.25, 2.0), makeBand(7, "abs22", "Hrast", 0.9, 0.45),
                                    makeBand(255, "0123456789", std::string(40, 'X'), 1e6, 1e-3)};
    seed("fuzz_band_file", "three", concat(bands));
    Bytes cut = concat(bands);
    // Drops the last 37 bytes of the three records, so the file no longer holds all of them whole.
    cut.resize(cut.size() - 37);
    seed("fuzz_band_file", "cut", cut);
}

void jobFileSeeds()
{
    using korvadel::test::JobFileBuilder;
    // The four job-file targets read the same kind of input, so each gets the same set of seeds.
    for (const char* target : {"fuzz_job_file", "fuzz_job_round_trip", "fuzz_job_load", "fuzz_job_json"}) {
        for (int level = 1; level <= 8; ++level)
            seed(target, "level" + std::to_string(level), korvadel::test::sampleJobFile(level));
        // A tag nobody knows: the level byte decides.
        JobFileBuilder unknown(8);
        // The level byte is set to 6 while the builder was made for level 8, so the file's level
        // comes only from that byte.
        unknown.header().setFormatTag("DAT9.9");
        unknown.header().setLevelByte(6);
        unknown.element(korvadel::test::makeElement(1000, 500, "X")).packedInfo(3, {"a", "b"});
        seed(target, "unknown-tag", unknown.build());
        // Counts larger than what follows, and a record cut short.
        seed(target, "short-counts", JobFileBuilder(8)
                                          .element(korvadel::test::makeElement(300, 200, "Y"))
                                          .adjustHeader([](korvadel::JobFileHeader& h) { h.setElementCount(9); })
                                          .build());
        // Serbian text: codes and labels that differ only in the case of Č, Ć, Š, Ž and Đ.
        JobFileBuilder serbian(8);
        serbian.header().setCustomerName("\xD0or\xF0" "e \x8Ai\xE6");
        serbian.edgeBand(korvadel::test::makeBand(1, "\xC8K1", "\x8ALJIVA 22/1"))
            .edgeBand(korvadel::test::makeBand(2, "\xE8k1", "\x9Aljiva 22/1"))
            .material(korvadel::test::makeBoard("\x8APER18", "\x8APER 18 BUKVA"))
            .material(korvadel::test::makeBoard("\x9Aper18", "\x9Aper 18 bukva"));
        korvadel::Element door = korvadel::test::makeElement(716, 396, "Vrata \x8Epaj\x9E \xC6o\x9A" "ak", 2);
        door.setEdges({1, 2, 1, 2});
        serbian.element(door).packedInfo(1, {"\xC8" "ELIK", "\xE8" "elik"});
        seed(target, "serbian", serbian.build());
        // Removes the last 50 bytes of a full level 8 file, so the reader meets its end early.
        auto cut = korvadel::test::sampleJobFile(8);
        cut.resize(cut.size() - 50);
        seed(target, "cut", cut);
    }
    // The job window's view: settings bytes (rounding exponent, allowance, unit, edit mode), then a file.
    for (int level = 1; level <= 8; ++level) {
        // The first byte is -2 as the view target reads it as a signed byte; byte 5 gives the unit
        // as level % 4 and byte 6 the edit mode as level % 2, matching the target's data[5] % 4
        // and data[6] & 1.
        Bytes input{static_cast<std::uint8_t>(-2), 2, 0, 0, 0, static_cast<std::uint8_t>(level % 4),
                    static_cast<std::uint8_t>(level % 2), 0};
        const Bytes file = korvadel::test::sampleJobFile(level);
        input.insert(input.end(), file.begin(), file.end());
        seed("fuzz_job_view", "level" + std::to_string(level), input);
    }
    // Elements of the largest sizes in numbers: sums and counts must not overflow.
    {
        // Eight bytes of settings in the same layout as above, here with the allowance bytes set
        // high.
        Bytes input{static_cast<std::uint8_t>(-2), 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0};
        JobFileBuilder huge(8);
        korvadel::Element e = korvadel::test::makeElement(0x7FFFFFFF, 0x7FFFFFFF, "X", 65535);
        e.setEdges({1, 1, 1, 1});
        // With 200 copies of 65535 pieces the job holds 13,107,000 pieces, each at the largest
        // positive 32-bit length and width.
        for (int i = 0; i < 200; ++i)
            huge.element(e);
        huge.edgeBand(korvadel::test::makeBand(1, "K1"));
        const Bytes file = huge.build();
        input.insert(input.end(), file.begin(), file.end());
        seed("fuzz_job_view", "huge-sizes", input);
    }
    // More elements than the uncounted levels take.
    JobFileBuilder many(2);
    for (const auto& e : korvadel::test::randomElements(350, 7))
        many.element(e);
    seed("fuzz_job_file", "level2-350", many.build());
}

// Catalogue inputs start with the sort order, the filter's length and the filter text.
Bytes catalogueInput(std::uint8_t order, std::string_view filter, const Bytes& file)
{
    // The filter length is stored in one byte, so a filter of 256 bytes or more would have its
    // length wrapped; the filters used here are at most four bytes.
    Bytes b{order, static_cast<std::uint8_t>(filter.size())};
    b.insert(b.end(), filter.begin(), filter.end());
    b.insert(b.end(), file.begin(), file.end());
    return b;
}

void catalogueSeeds()
{
    using namespace korvadel::test;
    // The first and third boards share a code, as do the first and third bands, and the first and
    // third other materials differ only in case, so sorting and filtering meet equal keys.
    std::vector<korvadel::BoardMaterial> boards{makeBoard("IVERAL18", "Iveral 18 bela", 2800, 2070, 1, 12.5),
                                                makeBoard("mdf19", "MDF 19", 2750, 1830, 0, 9.9),
                                                makeBoard("IVERAL18", "Iveral 18 bela", 2800, 2070, 0, 12.5)};
    boards[1].setNumber(3);
    boards[1].setAuxText("zadnji");
    boards[2].setAuxNumber(7);
    std::vector<korvadel::EdgeBandType> bands{makeEdgeBand("K1", "ABS 22x2", 2.0, 22, 1.2),
                                              makeEdgeBand("k2", "ABS 22x0.45", 0.45, 22, 0.4),
                                              makeEdgeBand("K1", "ABS 22x2", 2.0, 42, 1.2)};
    std::vector<korvadel::OtherMaterial> others{makeOther("S1", "Sarka", "kom", 1.5), makeOther("R", "Rezanje", "m", 120),
                                                makeOther("s1", "Sarka", "kom", 0.5)};
    others[0].setStock(12);
    others[1].setCriticalStock(3);
    // Eight sort orders each, with a filter text on odd orders only; the board and other-material
    // seeds use an empty filter on even orders.
    for (std::uint8_t order = 0; order < 8; ++order) {
        const std::string name = "order" + std::to_string(order);
        seed("fuzz_catalogue_board", name, catalogueInput(order, order % 2 ? "iver" : "", concat(boards)));
        seed("fuzz_catalogue_edge_band", name, catalogueInput(order, order % 2 ? "k1" : "22", concat(bands)));
        seed("fuzz_catalogue_other", name, catalogueInput(order, order % 2 ? "s" : "", concat(others)));
    }
    Bytes cut = concat(bands);
    cut.resize(cut.size() - 1);
    // The band records lose their last byte, so the list ends part way into its final record.
    seed("fuzz_catalogue_edge_band", "cut", catalogueInput(0, "", cut));
    seed("fuzz_catalogue_board", "empty", catalogueInput(0, "", {}));
}

void settingsSeeds()
{
    korvadel::SettingsBlock settings;
    settings.setWriteBackFlag(1);
    settings.setLengthUnit(2);
    settings.setTrimSet(1, {10, 10, 5, 5});
    settings.setTrimSetSelector(0);
    settings.setMaterialLabel("Iveral 18 bela");
    settings.setScrambledUserText(1, "Stolarija");
    settings.setScrambledUserText(4, "Beograd");
    settings.setScrambleKey("kljuc");
    const Bytes block(settings.bytes().begin(), settings.bytes().end());
    // Flags (bit 0 Setup.Dat, bit 1 setup.bak), Setup.Dat's length in halves, then the files.
    auto input = [](std::uint8_t flags, const Bytes& settingsFile, const Bytes& backup) {
        // The target reads Setup.Dat's length as this value times two, so an odd-length file is
        // padded with one zero byte below; the 7000-byte short block gives 3500 halves, stored as
        // low byte 0xAC then high byte 0x0D.
        const std::size_t halves = (settingsFile.size() + 1) / 2;
        Bytes b{flags, static_cast<std::uint8_t>(halves), static_cast<std::uint8_t>(halves >> 8)};
        b.insert(b.end(), settingsFile.begin(), settingsFile.end());
        // Pads the first file to exactly 2 * halves bytes, so the backup starts where the target
        // expects it.
        b.resize(3 + 2 * halves);
        b.insert(b.end(), backup.begin(), backup.end());
        return b;
    };
    Bytes shortBlock(block.begin(), block.begin() + 7000);
    seed("fuzz_settings_file", "setup", input(1, block, {}));
    // Both files exist, but Setup.Dat holds only the first 7000 bytes of the block, while the
    // backup is the whole block.
    seed("fuzz_settings_file", "backup", input(3, shortBlock, block));
    // Flag 2 alone means only setup.bak exists, and it is the shortened block.
    seed("fuzz_settings_file", "neither", input(2, {}, shortBlock));

    korvadel::UserInterfaceBlock ui;
    korvadel::WindowPlacement placement;
    placement.setValid(1);
    placement.setWidth(800);
    placement.setHeight(600);
    placement.setState(korvadel::WindowPlacement::Maximised);
    ui.setPlacement(korvadel::PlacementSlot::MainWindow, placement);
    const std::uint16_t widths[] = {30, 80, 200, 50};
    ui.setColumnWidths(korvadel::ColumnWidthSlot::ElementGrid, widths);
    ui.setPickerPanelHeight(240);
    const Bytes uiBytes(ui.bytes().begin(), ui.bytes().end());
    seed("fuzz_user_interface_file", "whole", uiBytes);
    // The user interface file is read at any length, so the first 700 bytes and an empty file are
    // seeds as well.
    seed("fuzz_user_interface_file", "short", Bytes(uiBytes.begin(), uiBytes.begin() + 700));
    seed("fuzz_user_interface_file", "empty", {});
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the output folder, is required; otherwise usage is printed and the
    // exit status is 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    // Must be set before the seed functions run, since seed builds every path from it.
    outRoot = argv[1];
    real48Seeds();
    tableKtSeeds();
    numericSeeds();
    codecSeeds();
    csvImportSeeds();
    bandFileSeeds();
    jobFileSeeds();
    catalogueSeeds();
    settingsSeeds();
    std::printf("%d seeds written to %s\n", written, outRoot.c_str());
    return 0;
}
