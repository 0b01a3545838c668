#include "model/csv/csv_export.h"

#include <array>
#include <unordered_map>

#include "model/csv/csv_reader.h"
#include "model/lists/side_lists.h"
#include "util/atomic_file.h"
#include "util/codec.h"
#include "util/text_tools.h"

namespace korvadel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

// A text cell: guarded against being read as a formula, and quoted when it holds the delimiter,
// a quote or a line break, or begins or ends with a blank (which reading keeps only in quotes).
void appendField(std::string& out, std::string_view stored)
{
    std::string text = needsFormulaGuard(stored) ? "'" : "";
    text += fromWindows1250Exactly(stored);
    const bool blankAtEnd = !text.empty() && (text.front() == ' ' || text.front() == '\t' ||
                                              text.back() == ' ' || text.back() == '\t');
    if (!blankAtEnd && text.find_first_of(",\"\r\n") == std::string::npos) {
        out += text;
        return;
    }
    out += csvQuoted(text);
}

} // namespace

std::string elementsCsv(const Job& job)
{
    std::string out(kByteOrderMark);
    out += "RB,DUZINA,SIRINA,KOM,OZNAKA,MATERIJAL,TEKSTURA,PRIORITET,KT_GORE,KT_DOLE,KT_LEVO,KT_DESNO";
    for (int i = 1; i <= AddInfoRecord::kFieldCount; ++i)
        out += ",INFO" + std::to_string(i);
    out += kLineEnd;

    // Looked up once, not per element: band codes by side value, information records by id
    // (the first record of an id counts, as in every lookup).
    std::array<std::string, 256> bandCodes;
    for (int id = 1; id < 256; ++id)
        if (const JobEdgeBand* band = findBandById(job.edgeBands, static_cast<std::uint16_t>(id)))
            bandCodes[static_cast<std::size_t>(id)] = band->code();
    std::vector<std::string> materialCodes;
    for (const JobMaterial& m : job.materials)
        materialCodes.push_back(std::string(m.code()));
    std::unordered_map<std::uint16_t, const AddInfoRecord*> info;
    for (const AddInfoRecord& r : job.addInfo)
        info.try_emplace(r.id(), &r);

    std::size_t row = 0;
    for (const Element& e : job.elements) {
        out += std::to_string(++row);
        out += ',' + std::to_string(e.length());
        out += ',' + std::to_string(e.width());
        out += ',' + std::to_string(e.quantity());
        out += ',';
        appendField(out, e.labelView());
        out += ',';
        if (e.materialIndex() >= 1 && e.materialIndex() <= materialCodes.size())
            appendField(out, materialCodes[e.materialIndex() - 1u]);
        out += e.texture() != 0 ? ",1" : ",0";
        out += e.priority() != 0 ? ",1" : ",0";
        for (const std::uint8_t side : e.edges()) {
            out += ',';
            appendField(out, bandCodes[side]);
        }
        const auto found = e.addInfoId() != 0 ? info.find(e.addInfoId()) : info.end();
        for (int i = 1; i <= AddInfoRecord::kFieldCount; ++i) {
            out += ',';
            if (found != info.end())
                appendField(out, found->second->fieldView(i));
        }
        out += kLineEnd;
    }
    return out;
}

ResultCode exportElementsCsv(const Job& job, const std::string& path)
{
    const std::string text = elementsCsv(job);
    return writeFileAtomically(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
        WriteFailureCodes{rc::FileAccessError, rc::DiscFull, rc::UnexpectedError});
}

} // namespace korvadel
