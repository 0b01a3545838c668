#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "model/settings_block.h"
#include "print/label_zpl.h"
#include "support/element_builders.h"

using namespace korvadel;
using namespace korvadel::print;
using namespace korvadel::test;

namespace {

// One field of a parsed label: where it is, its font height and block, its text (hex escapes
// decoded) and whether it is the barcode.
struct ZplField {
    int x = 0;
    int y = 0;
    int fontHeight = 0;
    int blockWidth = 0;
    int blockLines = 1;
    int barHeight = 0;
    bool barcode = false;
    std::string data;
};

struct ZplLabelRead {
    int width = 0;
    int height = 0;
    bool utf8 = false;
    std::string darkness;
    std::vector<ZplField> fields;
    [[nodiscard]] std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const ZplField& f : fields)
            if (!f.barcode)
                out.push_back(f.data);
        return out;
    }
};

std::vector<int> numbers(const std::string& parameters)
{
    std::vector<int> out;
    std::size_t at = 0;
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
    ZplLabelRead* label = nullptr;
    ZplField field;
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
        std::size_t end = zpl.find_first_of("^~\n", at + 1);
        if (command == "^FD") {
            end = zpl.find("^FS", at);
            std::string raw = zpl.substr(at + 3, end - at - 3);
            if (hex)
                for (std::size_t i = 0; i + 2 < raw.size(); ++i)
                    if (raw[i] == '_')
                        raw.replace(i, 3, 1, static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16)));
            field.data = raw;
        }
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
            field.fontHeight = numbers(parameters.substr(2)).at(0); // "N,h,w"
        } else if (command == "^FB") {
            const auto block = numbers(parameters);
            field.blockWidth = block.at(0);
            field.blockLines = block.at(1);
        } else if (command == "^BY") {
            field.barHeight = numbers(parameters).at(2);
        } else if (command == "^BC") {
            field.barcode = true;
        } else if (command == "^FH") {
            hex = true;
        } else if (command == "^FS") {
            label->fields.push_back(field);
            const int barHeight = field.barHeight;
            field = ZplField{};
            field.barHeight = barHeight; // ^BY holds until changed
            hex = false;
        } else if (command != "^LH" && command != "^FD") {
            ADD_FAILURE() << "unexpected " << command;
        }
        at = end;
    }
    EXPECT_EQ(label, nullptr) << "the last label is closed";
    return labels;
}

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
    for (const Case& c : {Case{0, 203, 2, 799, 400}, Case{4, 300, 4, 1181, 591}}) {
        LabelLayout layout;
        layout.zpl = true;
        layout.dpi = c.dpi;
        layout.darkness = 22;
        const std::vector<LabelContent> contents =
            labelContents(job, {job.customerName, "Nalog 7", {}, c.every}, labelSettings());
        const std::vector<ZplLabelRead> labels = parseZpl(labelsZpl(contents, layout));
        ASSERT_EQ(labels.size(), c.labels) << c.every;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const ZplLabelRead& label = labels[i];
            EXPECT_TRUE(label.utf8);
            EXPECT_EQ(label.width, c.width);
            EXPECT_EQ(label.height, c.height);
            EXPECT_EQ(label.darkness, "22");
            int barcodes = 0;
            for (const ZplField& f : label.fields) {
                EXPECT_GE(f.x, 0) << f.data;
                EXPECT_GE(f.y, 0) << f.data;
                EXPECT_LT(f.x, label.width) << f.data;
                if (f.barcode) {
                    ++barcodes;
                    EXPECT_EQ(f.data, contents[i].barcode);
                    EXPECT_LE(f.y + f.barHeight, label.height);
                } else {
                    EXPECT_GT(f.fontHeight, 0) << f.data;
                    EXPECT_LE(f.y + f.fontHeight * f.blockLines, label.height) << f.data;
                    EXPECT_LE(f.x + f.blockWidth, label.width) << f.data;
                }
            }
            EXPECT_EQ(barcodes, 1);
            // Texts above the bars: none reaches into them.
            int barsTop = label.height;
            for (const ZplField& f : label.fields)
                if (f.barcode)
                    barsTop = f.y;
            for (const ZplField& f : label.fields) {
                if (!f.barcode) {
                    EXPECT_LE(f.y + f.fontHeight * f.blockLines, barsTop) << f.data;
                }
            }
        }
        const std::vector<std::string> first = labels[0].texts();
        const std::string pieces = c.every == 0 ? "KOM 10" : "KOM 4 (1/3, ukupno 10)";
        const std::vector<std::string> expected = {"Stolarija Šarić - Nalog 7",
                                                   contents[0].number + "   " + contents[0].size,
                                                   "<-->", // the grain mark, beside the pieces
                                                   pieces,
                                                   "Bok^1",
                                                   "IV18 Iveral žuti",
                                                   "rupe za šarke | levo_krilo | ~ivica"};
        EXPECT_EQ(first, expected);
        EXPECT_EQ(labels.back().fields.back().data, "Nalog_7/2");
        // An element without grain, label text extras or information has just the fixed lines.
        EXPECT_EQ(labels.back().texts().size(), 4u);
    }
}

TEST(LabelZpl, LongTextsAreCutToTheLabel)
{
    Job job = zplJob();
    for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
        job.addInfo[0].setField(f, std::string(40, 'x'));
    LabelLayout layout;
    layout.zpl = true;
    layout.rollWidthMm = 50;
    layout.rollHeightMm = 30;
    const std::vector<LabelContent> contents = labelContents(job, {std::string(60, 'K'), "N", {0}, 0}, labelSettings());
    const std::vector<ZplLabelRead> labels = parseZpl(labelsZpl(contents, layout));
    ASSERT_EQ(labels.size(), 1u);
    for (const ZplField& f : labels[0].fields) {
        if (f.barcode)
            continue;
        // At about half the font height a letter, what is kept fits the width.
        const std::size_t room = static_cast<std::size_t>(f.blockLines * labels[0].width * 2 / f.fontHeight);
        EXPECT_LE(f.data.size(), room) << f.data;
    }
    EXPECT_LT(labels[0].texts()[1].size(), 60u) << "the heading is cut";
}

TEST(LabelZpl, FieldDataEscapes)
{
    EXPECT_EQ(zplFieldText("a^b~c_d\te"), "a_5Eb_7Ec_5Fd e");
    EXPECT_EQ(zplFieldText("čć"), "čć");
    EXPECT_EQ(zplBarcodeData("A>B^C~D/1"), "A>0B><C>=D/1");
}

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
