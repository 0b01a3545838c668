/*
 * Checks the ZPL label output by building labels for sample jobs, reading the command stream back
 * with a small parser and measuring where each field and barcode box lands. parseZpl turns the
 * output into one ZplLabelRead per ^XA ... ^XZ pair, holding its text fields and filled boxes.
 * symbolOf folds the boxes into one bounding box and module, and expectLabelsFit checks margins,
 * quiet zones and module size against the dots per inch. The tests compare the decoded texts with
 * what each element should print across roll sizes, resolutions and long texts, and check the
 * escaping and layout validation helpers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/files/job_code.h"
#include "model/settings/settings_block.h"
#include "print/label_zpl.h"
#include "support/element_builders.h"

using namespace korvadel;
using namespace korvadel::print;
using namespace korvadel::test;

namespace {

// One text field of a parsed label: where it is, its font height and its text (hex escapes
// decoded). `barcode` marks a box while it is being read.
struct ZplField {
    int x = 0;
    int y = 0;
    int fontHeight = 0;
    // Set from ^FB as the block width in dots and its line count; blockLines stays 1 when a field
    // has no ^FB before its ^FS.
    int blockWidth = 0;
    int blockLines = 1;
    bool barcode = false;
    std::string data;
};

// A filled box (^GB): a bar of a Code 128 symbol or a run of QR modules.
struct ZplBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One label as read: its size in dots from ^PW and ^LL, utf8 set by ^CI28, the ~SD parameter kept
// as text, and its text fields and boxes in the order they appear.
struct ZplLabelRead {
    int width = 0;
    int height = 0;
    bool utf8 = false;
    std::string darkness;
    std::vector<ZplField> fields;
    std::vector<ZplBox> boxes;
    // The field texts in print order, so a whole label can be compared with one expected list.
    [[nodiscard]] std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const ZplField& f : fields)
            out.push_back(f.data);
        return out;
    }
};

// Splits comma-separated parameters into integers with atoi, so an empty or non-numeric item reads
// as 0 and a trailing comma adds a 0: "10,20" gives {10, 20}, "" gives {0} and "5," gives {5, 0}.
std::vector<int> numbers(const std::string& parameters)
{
    std::vector<int> out;
    std::size_t at = 0;
    // The <= lets the loop also take the part after the last comma, or the whole string when there
    // is none; at only passes the size once that part is read.
    while (at <= parameters.size()) {
        const std::size_t comma = std::min(parameters.find(',', at), parameters.size());
        out.push_back(std::atoi(parameters.substr(at, comma - at).c_str()));
        at = comma + 1;
    }
    return out;
}

// Reads ZPL the way a printer would for the commands the labels use; anything else fails the
// test, so a command the printer would not know cannot slip in.
std::vector<ZplLabelRead> parseZpl(const std::string& zpl)
{
    std::vector<ZplLabelRead> labels;
    // Points at the label being read, or is null between ^XZ and the next ^XA; it is taken from
    // labels.back() right after emplace_back, so growth of the vector cannot leave it pointing at
    // old storage.
    ZplLabelRead* label = nullptr;
    // The field being built: ^FO, ^A0, ^FB, ^FD and ^GB fill it, and ^FS stores or drops it and
    // then resets it.
    ZplField field;
    // Set by ^FH and cleared at ^FS, so only the field that asked for it has its _hh escapes
    // decoded.
    bool hex = false;
    std::size_t at = 0;
    while (at < zpl.size()) {
        if (zpl[at] == '\n') {
            ++at;
            continue;
        }
        EXPECT_TRUE(zpl[at] == '^' || zpl[at] == '~') << "at " << at << ": " << zpl.substr(at, 20);
        if (zpl[at] != '^' && zpl[at] != '~')
            return labels;
        const std::string command = zpl.substr(at, 3);
        // A command's parameters run up to the next ^, ~ or newline.
        std::size_t end = zpl.find_first_of("^~\n", at + 1);
        if (command == "^FD") {
            // Field data ends only at ^FS, so it may hold characters that would otherwise start a
            // command; the parameters taken below are then the same raw data, and no branch reads
            // them.
            end = zpl.find("^FS", at);
            std::string raw = zpl.substr(at + 3, end - at - 3);
            // Each _ followed by two hex digits becomes that one byte, so "a_5Eb" reads "a^b";
            // scanning resumes after the new byte, so a decoded _ is not taken for another escape.
            if (hex)
                for (std::size_t i = 0; i + 2 < raw.size(); ++i)
                    if (raw[i] == '_')
                        raw.replace(i, 3, 1, static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16)));
            field.data = raw;
        }
        // A command with nothing after it runs to the end of the text.
        if (end == std::string::npos)
            end = zpl.size();
        const std::string parameters = zpl.substr(at + 3, end - at - 3);
        if (command == "^XA") {
            labels.emplace_back();
            label = &labels.back();
        } else if (label == nullptr) {
            ADD_FAILURE() << command << " outside ^XA ... ^XZ";
            return labels;
        } else if (command == "^XZ") {
            label = nullptr;
        } else if (command == "^CI") {
            // Only ^CI28 counts as UTF-8; any other parameter leaves it false.
            label->utf8 = parameters == "28";
        } else if (command == "^PW") {
            label->width = std::atoi(parameters.c_str());
        } else if (command == "^LL") {
            label->height = std::atoi(parameters.c_str());
        } else if (command == "~SD") {
            label->darkness = parameters;
        } else if (command == "^FO") {
            const auto xy = numbers(parameters);
            field.x = xy.at(0);
            field.y = xy.at(1);
        } else if (command == "^A0") {
            // For ^A0N,30,30 the parameters are "N,30,30"; dropping "N," leaves the height first,
            // 30.
            field.fontHeight = numbers(parameters.substr(2)).at(0); // "N,h,w"
        } else if (command == "^FB") {
            const auto block = numbers(parameters);
            field.blockWidth = block.at(0);
            field.blockLines = block.at(1);
        } else if (command == "^FH") {
            hex = true;
        } else if (command == "^GB") {
            const auto box = numbers(parameters);
            // A ^GB whose line thickness equals its smaller side draws solid, so each box is
            // checked to be a filled one.
            EXPECT_EQ(box.at(2), std::min(box.at(0), box.at(1))) << "a filled box";
            // The box takes its corner from the ^FO read earlier in the same field.
            label->boxes.push_back({field.x, field.y, box.at(0), box.at(1)});
            field.barcode = true; // not a text field
        } else if (command == "^FS") {
            // Boxes also end with ^FS; only fields that drew no box are kept as texts.
            if (!field.barcode)
                label->fields.push_back(field);
            field = ZplField{};
            hex = false;
        } else if (command != "^LH" && command != "^FD") {
            ADD_FAILURE() << "unexpected " << command;
        }
        // After ^FD this jumps to its ^FS, which the next pass reads as a command.
        at = end;
    }
    // A last ^XA without its ^XZ leaves label set and fails here.
    EXPECT_EQ(label, nullptr) << "the last label is closed";
    return labels;
}

// Millimetre sizes and edge banding on; each label test builds its contents with these settings.
SettingsBlock labelSettings()
{
    SettingsBlock settings;
    settings.setPrintInMillimetres(1);
    settings.setPrintEdgeBanding(1);
    return settings;
}

// Serbian letters in the stored (Windows-1250) texts, a ZPL command prefix in a label.
Job zplJob()
{
    Job job;
    job.customerName = "Stolarija \x8A"
                       "ari\xE6"; // "Šarić"
    job.edgeBands = {makeBand(1, "KT1")};
    JobMaterial m;
    m.setCode("IV18");
    m.setLabel("Iveral \x9E"
               "uti"); // "žuti"
    job.materials.push_back(m);
    job.addInfo = {makeInfo(1, {"rupe za \x9A"
                                "arke",
                                "levo_krilo", "~ivica"})};
    // Element 1 has grain, two banded sides, a material and information record 1, so its label has
    // every optional line; element 2 is built without them.
    job.elements = {makeElement({.length = 720,
                                 .width = 560,
                                 .quantity = 10,
                                 .label = "Bok^1",
                                 .edges = {1, 1, 0, 0},
                                 .texture = 1,
                                 .materialIndex = 1,
                                 .addInfoId = 1}),
                    makeElement(400, 300, "Polica", 3)};
    return job;
}

// The bounding box of a label's boxes (its barcode) and the module: the narrowest box.
struct SymbolBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int module = 0;
};

// Starts from an inverted box (left at the label width, right at 0) and the label width as module,
// then widens the box and narrows the module over the boxes; with no boxes that inverted start
// comes back, which is why expectLabelsFit asserts a box first.
SymbolBox symbolOf(const ZplLabelRead& label)
{
    SymbolBox s{label.width, label.height, 0, 0, label.width};
    for (const ZplBox& b : label.boxes) {
        s.left = std::min(s.left, b.x);
        s.top = std::min(s.top, b.y);
        s.right = std::max(s.right, b.x + b.width);
        s.bottom = std::max(s.bottom, b.y + b.height);
        s.module = std::min({s.module, b.width, b.height});
    }
    return s;
}

// Every text and box of every label lies 0.5 mm or more inside its edge, texts measured with the
// printer font's widths; no text comes into the barcode or its quiet zone (ten modules beside a
// Code 128 symbol, four around a QR code); the module is two dots and 0.25 mm or more.
void expectLabelsFit(const std::vector<ZplLabelRead>& labels, int dpi, const std::string& what)
{
    // (dpi * 5 + 253) / 254 is the ceiling of dpi * 0.5 / 25.4 in integers: 203 dpi gives 4 dots
    // and 300 dpi gives 6.
    const int edge = (dpi * 5 + 253) / 254; // 0.5 mm, rounded up
    for (const ZplLabelRead& label : labels) {
        ASSERT_FALSE(label.boxes.empty()) << what;
        const SymbolBox symbol = symbolOf(label);
        EXPECT_GE(symbol.module, 2) << what;
        // module * 2540 against 25 * dpi compares dots with 0.25 mm without fractions, the 100
        // allowing for rounding: at 203 dpi 2 dots pass (5080 >= 4975), at 300 dpi 2 dots fail
        // (5080 < 7400) and 3 are needed.
        EXPECT_GE(symbol.module * 2540, 25 * dpi - 100) << what; // 0.25 mm, within a rounding
        // A square bounding box is taken as a QR code, any other shape as a Code 128 symbol.
        const bool qr = symbol.right - symbol.left == symbol.bottom - symbol.top;
        const int quiet = (qr ? 4 : 10) * symbol.module;
        // Sideways, a Code 128 symbol's quiet zone must also lie inside the edge margin; for a QR
        // code only the symbol itself is held to the edge.
        EXPECT_GE(symbol.left - (qr ? 0 : quiet), edge) << what;
        EXPECT_LE(symbol.right + (qr ? 0 : quiet), label.width - edge) << what;
        EXPECT_GE(symbol.top, edge) << what;
        EXPECT_LE(symbol.bottom, label.height - edge) << what;
        for (const ZplField& f : label.fields) {
            // The text's right end is measured with zplTextWidth at the field's font height.
            const int right = f.x + zplTextWidth(f.data, f.fontHeight);
            const int bottom = f.y + f.fontHeight;
            EXPECT_GE(f.x, edge) << what << ": " << f.data;
            EXPECT_GE(f.y, edge) << what << ": " << f.data;
            EXPECT_LE(right, label.width - edge) << what << ": " << f.data;
            EXPECT_LE(bottom, label.height - edge) << what << ": " << f.data;
            // A text is clear when it lies wholly left or right of the symbol and its quiet zone,
            // above it (with the quiet zone only for QR), or at or below its bottom.
            const bool clear = right <= symbol.left - quiet || f.x >= symbol.right + quiet ||
                               bottom <= symbol.top - (qr ? quiet : 0) || f.y >= symbol.bottom;
            EXPECT_TRUE(clear) << what << ": " << f.data << " comes into the barcode";
        }
    }
}

} // namespace

TEST(LabelZpl, EveryFieldOfEveryLabelReadsBackInsideTheLabel)
{
    const Job job = zplJob();
    struct Case {
        int every;
        int dpi;
        std::size_t labels;
        int width;  // dots of 100 mm
        int height; // dots of 50 mm
    };
    // With every 0 each element gets one label, 2 in all; with every 4 the ten pieces of element 1
    // take three labels (1/3 to 3/3) and element 2 one, 4 in all. The sizes are 100 x 50 mm in
    // whole dots: 799 x 400 at 203 dpi and 1181 x 591 at 300 dpi.
    for (const Case& c : {Case{0, 203, 2, 799, 400}, Case{4, 300, 4, 1181, 591}}) {
        LabelLayout layout;
        layout.zpl = true;
        layout.dpi = c.dpi;
        layout.darkness = 22;
        // The customer and "Nalog 7" come back joined in the first text, and "K7MX4A" starts each
        // barcode text, as the expected list shows.
        const std::vector<LabelContent> contents =
            labelContents(job, {job.customerName, "Nalog 7", {}, c.every, "K7MX4A"}, labelSettings());
        // The whole output goes through parseZpl, so any command the parser does not know also
        // fails this test.
        const std::vector<ZplLabelRead> labels = parseZpl(labelsZpl(contents, layout));
        ASSERT_EQ(labels.size(), c.labels) << c.every;
        for (const ZplLabelRead& label : labels) {
            EXPECT_TRUE(label.utf8);
            EXPECT_EQ(label.width, c.width);
            EXPECT_EQ(label.height, c.height);
            EXPECT_EQ(label.darkness, "22");
        }
        expectLabelsFit(labels, c.dpi, std::to_string(c.dpi));
        const std::vector<std::string> first = labels[0].texts();
        const std::string pieces = c.every == 0 ? "KOM 10" : "KOM 4 (1/3, ukupno 10)";
        const std::vector<std::string> expected = {"Stolarija Šarić - Nalog 7",
                                                   contents[0].number + "   " + contents[0].size,
                                                   "<-->", // the grain mark, beside the pieces
                                                   pieces,
                                                   "Bok^1",
                                                   "IV18 Iveral žuti",
                                                   "rupe za šarke | levo_krilo | ~ivica",
                                                   "K7MX4A/1/" + partCheck(job, job.elements[0])};
        EXPECT_EQ(first, expected);
        // The last label belongs to element 2, so its barcode text carries element number 2 and
        // that element's check.
        EXPECT_EQ(labels.back().texts().back(), "K7MX4A/2/" + partCheck(job, job.elements[1]));
        // An element without grain, label text extras or information has just the fixed lines.
        EXPECT_EQ(labels.back().texts().size(), 5u);
    }
}

// Element 1 gets 9999 pieces at 1250 per label: seven full labels and an eighth of 1249 (9999 -
// 8750), which the last label reports as 8/8; a 50-letter customer and wide information texts make
// each line shrink or be cut on the small rolls.
TEST(LabelZpl, EverySizeGetsABarcodeWithTwoDotModulesAndRoomAroundIt)
{
    Job job = zplJob();
    job.elements[0].setQuantity(9999);
    for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
        job.addInfo[0].setField(f, "WWW MMM " + std::to_string(f));
    const std::vector<LabelContent> contents =
        labelContents(job, {std::string(50, 'W'), "Nalog 7", {0}, 1250, "K7MX4A"}, labelSettings());
    const std::pair<double, double> sizes[] = {{20, 15}, {25, 15},  {30, 20},   {40, 25},  {50, 30},
                                               {60, 40}, {100, 50}, {100, 150}, {500, 500}};
    for (const int dpi : {203, 300}) {
        for (const auto& [w, h] : sizes) {
            LabelLayout layout;
            layout.zpl = true;
            layout.dpi = dpi;
            layout.rollWidthMm = w;
            layout.rollHeightMm = h;
            // Each size must be accepted by labelLayoutProblem before its output is checked.
            ASSERT_EQ(labelLayoutProblem(layout), "");
            const std::string what = std::to_string(dpi) + " dpi " + std::to_string(w) + " x " + std::to_string(h);
            const std::vector<ZplLabelRead> labels = parseZpl(labelsZpl(contents, layout));
            expectLabelsFit(labels, dpi, what);
            // The pieces keep every number, however narrow the label: shorter words, a smaller size.
            const std::vector<std::string> texts = labels.back().texts();
            const auto pieces = std::find_if(texts.begin(), texts.end(),
                                             [](const std::string& t) { return t.find("8/8") != std::string::npos; });
            ASSERT_NE(pieces, texts.end()) << what << ": " << ::testing::PrintToString(texts);
            // Either the full "KOM" form or the shorter one with "uk." passes, as long as both
            // counts are kept.
            EXPECT_TRUE(pieces->starts_with("KOM 1249 (8/8, u") || pieces->starts_with("1249 (8/8, uk. 9999)"))
                << *pieces;
            EXPECT_TRUE(pieces->ends_with(" 9999)")) << what << ": " << *pieces;
            // The barcode's text is the last field, whole, or on the smallest labels without the
            // part's check, which is for the scanner.
            const std::string whole = "K7MX4A/1/" + partCheck(job, job.elements[0]);
            // Only rolls narrower than 30 mm may drop the check.
            EXPECT_TRUE(texts.back() == whole || (w < 30 && texts.back() == "K7MX4A/1"))
                << what << ": " << texts.back();
        }
    }
}

// A 60 x 30 mm roll measured at 203 dpi, with a customer name, a label text and information texts
// too long for one line.
TEST(LabelZpl, LongTextsAreCutAtWords)
{
    Job job = zplJob();
    job.addInfo[0] = makeInfo(1, {"prvi tekst", "drugi tekst ide dalje", "treci tekst 12345 i jos reci"});
    job.elements[0].setLabel("Bok levi 1234 sa opisom 56");
    LabelLayout layout;
    layout.zpl = true;
    layout.rollWidthMm = 60;
    layout.rollHeightMm = 30;
    const std::string customer = "Stolarija Petrovic i sinovi iz Novog Sada i Sremske Kamenice";
    const std::vector<LabelContent> contents =
        labelContents(job, {customer, "Nalog 7", {0}, 0, "K7MX4A"}, labelSettings());
    const std::vector<ZplLabelRead> labels = parseZpl(labelsZpl(contents, layout));
    ASSERT_EQ(labels.size(), 1u);
    expectLabelsFit(labels, 203, "60 x 30");
    const std::vector<std::string> texts = labels[0].texts();
    // The job's name stays; the customer's gives way, at a word.
    EXPECT_TRUE(texts[0].ends_with(" - Nalog 7")) << texts[0];
    // The customer part kept, the text less " - Nalog 7" (10 characters), must be followed by a
    // blank in the full name, so the cut fell between words.
    EXPECT_TRUE(customer.starts_with(texts[0].substr(0, texts[0].size() - 10) + " ")) << texts[0];
    // The label text and the information texts end at a word, never inside one or its number.
    const std::string sources[] = {contents[0].text,
                                   "prvi tekst | drugi tekst ide dalje | treci tekst 12345 i jos reci"};
    int cut = 0;
    for (const std::string& text : texts) {
        // A cut information line must not end on the | that joins its texts.
        EXPECT_FALSE(text.ends_with("|")) << text;
        for (const std::string& source : sources)
            if (!text.empty() && source.starts_with(text) && text.size() < source.size()) {
                ++cut;
                EXPECT_EQ(source[text.size()], ' ') << text;
            }
    }
    // Stops the loop above from passing when nothing was cut at all.
    EXPECT_GE(cut, 1) << "a text was long enough to be cut";
}

TEST(LabelZpl, FieldDataEscapes)
{
    // ^, ~ and _ become _ and their two-digit hex code; a tab becomes a blank.
    EXPECT_EQ(zplFieldText("a^b~c_d\te"), "a_5Eb_7Ec_5Fd e");
    // Multi-byte UTF-8 text passes through unchanged.
    EXPECT_EQ(zplFieldText("čć"), "čć");
}

// A ZPL layout with default values is valid, prints one label per page and is 100 mm wide;
// labelLayoutProblem returns a message for 600 dpi or darkness 31.
TEST(LabelZpl, LayoutKindIsCheckedAndRemembered)
{
    LabelLayout zpl;
    zpl.zpl = true;
    EXPECT_EQ(labelLayoutProblem(zpl), "");
    EXPECT_EQ(zpl.labelsPerPage(), 1);
    EXPECT_EQ(zpl.pageWidthMm(), 100);
    LabelLayout wrong = zpl;
    wrong.dpi = 600;
    EXPECT_NE(labelLayoutProblem(wrong), "");
    wrong = zpl;
    wrong.darkness = 31;
    EXPECT_NE(labelLayoutProblem(wrong), "");
}
