/*
 * Registers the layout subcommand and turns a finished job layout into text or JSON. parseTrims
 * reads the --trims text twice: once as the option's check at parse time, and again when
 * layoutSettingsFor puts the trims over the settings, so the second use relies on the first having
 * passed. writeLayoutText prints a block of figures for each material, then the pieces not placed.
 * writeLayoutJson streams one JSON object of materials, boards with their parts, cuts and offcuts,
 * and the pieces not placed, building only one small object per record. Neither writer changes the
 * layout it reads.
 */
#include "layout_command.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <vector>

#include "layout/cut_plan.h"
#include "util/codec.h"
#include "util/numeric.h"

namespace korvadel {

namespace {

using Json = nlohmann::ordered_json;

// "L1,L2,W1,W2", four whole millimetres from 0 to 9999.
std::optional<TrimSet> parseTrims(const std::string& text)
{
    std::vector<std::uint16_t> values;
    const char* p = text.data();
    const char* end = p + text.size();
    while (true) {
        unsigned value = 0;
        // Parsing as unsigned accepts no sign or leading space, so "-1", "+1" and " 1" fail here,
        // and a number too large for unsigned also sets ec. The 9999 limit keeps every value
        // within uint16.
        const auto [next, ec] = std::from_chars(p, end, value);
        if (ec != std::errc() || value > 9999)
            return std::nullopt;
        values.push_back(static_cast<std::uint16_t>(value));
        if (next == end)
            break;
        // Any other character after a number is refused, as in "1;2;3;4" or "1, 2".
        if (*next != ',')
            return std::nullopt;
        // After a trailing comma, p reaches end and the next from_chars fails, so "1,2,3,4," is
        // refused. An empty text fails the same way on the first pass.
        p = next + 1;
    }
    // A text that parses cleanly but has the wrong count, as "10,10,5" (three values), is refused
    // here.
    if (values.size() != 4)
        return std::nullopt;
    return TrimSet{values[0], values[1], values[2], values[3]};
}

} // namespace

CLI::App* addLayoutCommand(CLI::App& app, LayoutCommandOptions& options)
{
    CLI::App* command = app.add_subcommand(
        "layout", "Cutting layout for quoting: per material the boards, yield, waste and cut length, or the boards "
                  "with their parts as JSON");
    command->add_option("FILE", options.input, "Job file")->required();
    command->add_option("--data-dir", options.dataDir,
                        "Program folder: its Setup.Dat (kerf, trims) and board catalogue (default: kerf 4 mm, no "
                        "trims, the job's own materials)");
    command->add_option("--kerf", options.kerf, "Saw kerf in mm, in place of the setting")->check(CLI::Range(0, 50));
    command->add_option("--trims", options.trims, "Trims in mm at the start and end of the length and the width")
        ->type_name("L1,L2,W1,W2")
        ->check([](const std::string& text) {
            // CLI11 takes an empty string as acceptance and any other string as the error message
            // it reports.
            return parseTrims(text) ? std::string() : std::string("expected four millimetres 0..9999: L1,L2,W1,W2");
        });
    command->add_flag("--json", options.json, "One JSON object (UTF-8) on stdout");
    command->add_option("--dxf", options.dxf,
                        "Also write every board as a DXF drawing (R12, mm) into this folder: one file per board, "
                        "boards cut alike once")
        ->type_name("DIR");
    command->add_option("--cuts", options.cuts,
                        "Also write the saw's cuts in its order as CSV: material, board, count, number, stage, "
                        "direction, position, from, to, length")
        ->type_name("OUT.csv");
#ifdef KORVADEL_TAB_PRINT
    command->add_option("--pdf", options.pdf, "Also draw every board on a page of this PDF (A4 landscape)");
#endif
    return command;
}

layout::LayoutSettings layoutSettingsFor(const LayoutCommandOptions& options, layout::LayoutSettings fromSettings)
{
    if (options.kerf)
        fromSettings.kerf = *options.kerf;
    // The dereference needs a text that passed the check on --trims, which it has after the
    // command line was parsed.
    if (options.trims)
        fromSettings.trims = *parseTrims(*options.trims);
    return fromSettings;
}

void writeLayoutText(std::ostream& out, const layout::JobLayout& layout)
{
    const auto line = [&](std::string_view name, const std::string& value) {
        // Pads the name to a 16-character column. "yield:" (6 characters) gets 10 spaces, and a
        // name of 16 or more characters gets one space.
        out << "  " << name << std::string(name.size() < 16 ? 16 - name.size() : 1, ' ') << value << '\n';
    };
    // Materials are still listed after this line, so a job that was too large shows its partial
    // figures too.
    if (layout.tooLarge)
        out << "Not laid out: " << layout::tooLargeText(layout) << '\n';
    for (const layout::MaterialLayout& m : layout.materials) {
        // Codes and labels are stored in Windows-1250 and converted for the terminal.
        out << "[" << m.position << "] " << fromWindows1250(m.code) << " (" << fromWindows1250(m.label) << ")\n";
        line("board:", std::to_string(m.sheet.length) + " x " + std::to_string(m.sheet.width) + " mm, trimmed " +
                           std::to_string(m.sheet.usableLength()) + " x " + std::to_string(m.sheet.usableWidth()) +
                           " mm, kerf " + std::to_string(m.sheet.kerf) + " mm" + (m.grain ? ", grain" : ""));
        line("boards:",
             std::to_string(m.boards) + " (no layout needs fewer than " + std::to_string(m.lowerBound) + ")");
        if (m.offcutsUsed > 0) {
            std::string ids;
            for (const layout::LayoutBoard& b : layout.boards)
                if (b.offcut && &layout.materials[b.material] == &m)
                    ids += (ids.empty() ? "" : ", ") + b.offcut->id;
            line("offcuts used:", std::to_string(m.offcutsUsed) + " (" + ids + ")");
        }
        if (m.tooFewBoardsInStock())
            line("in stock:", std::to_string(*m.boardsInStock) + " boards, too few");
        line("usable area:", FormatDecimal(0, 2, m.usableArea) + " m\u00B2");
        line("parts area:", FormatDecimal(0, 2, m.partsArea) + " m\u00B2");
        line("yield:", FormatDecimal(0, 1, m.yieldPercent()) + " %");
        line("waste:", FormatDecimal(0, 2, m.waste()) + " m\u00B2");
        line("cut length:", FormatDecimal(0, 2, m.cutLength) + " m");
        line("not placed:", std::to_string(m.notPlaced));
    }
    if (!layout.notPlaced.empty()) {
        out << "Not placed:\n";
        for (const layout::NotPlacedPiece& n : layout.notPlaced)
            out << "  RB " << n.rb << ": " << layout::notPlacedText(n, layout) << '\n';
    }
}

// Written record by record: the text of a job of tens of thousands of boards is large, and a
// whole document built in memory first costs many times its size.
void writeLayoutJson(std::ostream& out, const layout::JobLayout& layout, const layout::LayoutSettings& settings)
{
    out << "{\"materials\":[";
    // Empty before the first record and a comma after it, so the array never starts with a comma.
    const char* separator = "";
    for (const layout::MaterialLayout& m : layout.materials) {
        Json j;
        j["position"] = m.position;
        j["code"] = fromWindows1250(m.code);
        j["label"] = fromWindows1250(m.label);
        j["length"] = m.sheet.length;
        j["width"] = m.sheet.width;
        j["trims"] = Json::array({m.sheet.trimLength1, m.sheet.trimLength2, m.sheet.trimWidth1, m.sheet.trimWidth2});
        j["kerf"] = m.sheet.kerf;
        j["grain"] = m.grain;
        j["pieces"] = m.pieces;
        j["boards"] = m.boards;
        j["offcutsUsed"] = m.offcutsUsed;
        if (m.boardsInStock)
            j["boardsInStock"] = *m.boardsInStock;
        j["lowerBound"] = m.lowerBound;
        j["usableArea"] = m.usableArea;
        j["partsArea"] = m.partsArea;
        j["yieldPercent"] = m.yieldPercent();
        j["waste"] = m.waste();
        j["cutLength"] = m.cutLength;
        j["notPlaced"] = m.notPlaced;
        out << separator << j.dump();
        separator = ",";
    }
    out << "],\"boards\":[";
    separator = "";
    for (std::size_t board = 0; board < layout.boards.size(); ++board) {
        const layout::LayoutBoard& b = layout.boards[board];
        const layout::MaterialLayout& m = layout.materials[b.material];
        Json j;
        // Length, width and the kerf of each cut come from this board's own sheet, not from the
        // material's m.sheet.
        const layout::Sheet& sheet = layout.boardSheet(board);
        j["material"] = fromWindows1250(m.code);
        if (b.offcut) {
            j["offcut"] = b.offcut->id;
            j["where"] = b.offcut->where;
        }
        j["length"] = sheet.length;
        j["width"] = sheet.width;
        j["cutLength"] = b.cutLength;
        std::string head = j.dump();
        // Every board sets "material", so the dump has at least one key and ends with "…}".
        // Dropping the brace lets ",\"parts\":[" continue the same object.
        head.pop_back(); // the closing brace; the parts follow
        out << separator << head << ",\"parts\":[";
        separator = ",";
        const char* partSeparator = "";
        for (const layout::LayoutPart& p : b.parts) {
            // Every part field is a number or a boolean, so the object is written directly without
            // a JSON value.
            out << partSeparator << "{\"rb\":" << p.rb << ",\"x\":" << p.x << ",\"y\":" << p.y << ",\"dx\":" << p.dx
                << ",\"dy\":" << p.dy << ",\"rotated\":" << (p.rotated ? "true" : "false")
                << ",\"grain\":" << (p.followsGrain ? "true" : "false") << '}';
            partSeparator = ",";
        }
        // The saw's plan, the one the sheet prints.
        const layout::CutPlan plan = layout::boardCutPlan(layout, board, settings);
        out << "],\"cuttable\":" << (plan.guillotine ? "true" : "false") << ",\"stages\":" << plan.stages
            << ",\"cuts\":[";
        partSeparator = "";
        for (const layout::Cut& c : plan.cuts) {
            // "x": the kerf lies across x, at an x, and the cut runs along y.
            out << partSeparator << "{\"number\":\"" << c.number << "\",\"stage\":" << c.stage << ",\"axis\":\""
                << (c.alongLength ? 'y' : 'x') << "\",\"at\":" << c.at << ",\"kerf\":" << sheet.kerf
                << ",\"from\":" << c.from << ",\"to\":" << c.to << ",\"trim\":" << (c.trim ? "true" : "false")
                << '}';
            partSeparator = ",";
        }
        out << "],\"offcuts\":[";
        partSeparator = "";
        // Only leftovers marked as offcuts are listed; the other leftovers are left out.
        for (const layout::Leftover& l : plan.leftovers)
            if (l.offcut) {
                out << partSeparator << "{\"x\":" << l.area.x << ",\"y\":" << l.area.y << ",\"length\":" << l.area.dx
                    << ",\"width\":" << l.area.dy << '}';
                partSeparator = ",";
            }
        out << "]}";
    }
    out << "],\"notPlaced\":[";
    separator = "";
    for (const layout::NotPlacedPiece& n : layout.notPlaced) {
        // The reason text goes through a JSON value, so it is quoted and escaped.
        out << separator << Json({{"rb", n.rb}, {"reason", layout::notPlacedText(n, layout)}}).dump();
        separator = ",";
    }
    out << "]";
    // The key is present only for a layout that was too large, so a reader must take its absence
    // as false.
    if (layout.tooLarge)
        out << ",\"tooLarge\":" << Json(layout::tooLargeText(layout)).dump();
    // The trailing newline ends the single object, and stdout holds nothing else.
    out << "}\n";
}

} // namespace korvadel
