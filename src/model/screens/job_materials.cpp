/*
 * Builds what the job's material and statistics pages show and keeps the job's current material in
 * step with its material list. Catalogue choices are filtered, sorted by the display order and
 * indexed by code and label. followCatalogue copies catalogue data onto the job's materials while
 * keeping each material's link. findCurrentMaterialAgain and chooseCurrentMaterial find the
 * current material again by its code after the list has changed. statisticsOfLoadedJob first
 * re-chooses the current material and then refreshes the statistics with settings gathered by
 * statisticsSettings.
 */
#include "model/screens/job_materials.h"

#include "model/lists/catalogue.h"
#include "model/settings/settings_block.h"
#include "util/letter_case.h"
#include "util/numeric.h"

namespace korvadel {

namespace {

void cutTo(std::string& text, std::size_t length)
{
    if (text.size() > length)
        text.resize(length);
}

} // namespace

std::string materialChoiceLine(const BoardMaterial& material, std::uint8_t displayOrder)
{
    std::string line;
    // Display order 1 puts the label first. The cuts bound each part: the first part with " (" to
    // 42 or 12 characters, everything before ") [" to 52, and the line before the number to 55.
    // For example, code "ABC", label "Oak" and number 7 give "ABC (Oak) [7]".
    if (displayOrder == 1) {
        line = material.label() + " (";
        cutTo(line, 42);
        line += material.code();
        cutTo(line, 52);
    } else {
        line = material.code() + " (";
        cutTo(line, 12);
        line += material.label();
        cutTo(line, 52);
    }
    line += ") [";
    cutTo(line, 55);
    line += std::to_string(material.number());
    line += "]";
    return line;
}

int boardSortForDisplayOrder(std::uint8_t displayOrder)
{
    // Display orders 1 and 2 keep their own numbers as the sort; any other value gives 0.
    return displayOrder == 1 ? 1 : displayOrder == 2 ? 2 : 0;
}

CatalogueChoice buildCatalogueChoice(const BoardCatalogue& boards, std::string_view codeFilter,
                                     std::string_view labelFilter, std::uint8_t displayOrder)
{
    CatalogueChoice choice;
    choice.entries = filterBoards(boards, codeFilter, labelFilter);
    // When nothing passes, both filters are dropped and the flag tells the caller.
    if (choice.entries.empty()) {
        choice.filtersDropped = true;
        choice.entries = filterBoards(boards, {}, {});
    }
    sortBoards(choice.entries, boardSortForDisplayOrder(displayOrder));
    choice.codes.reserve(choice.entries.size());
    choice.labels.reserve(choice.entries.size());
    for (const BoardMaterial& b : choice.entries) {
        choice.codes.push_back(b.code());
        choice.labels.push_back(b.label());
    }
    return choice;
}

int findCodeLine(const std::vector<std::string>& codes, std::string_view code)
{
    // An empty code matches no line. Otherwise the first line that is equal ignoring letter case
    // wins.
    if (code.empty())
        return -1;
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (equalsIgnoringCase(codes[i], code))
            return static_cast<int>(i);
    return -1;
}

bool isLowStock(const BoardMaterial& entry)
{
    // For example, a critical stock of 4 with 4 boards in stock is low, and a critical stock of 0
    // is never low.
    return entry.criticalStock() != 0 && entry.criticalStock() >= entry.number();
}

void forgetCurrentMaterial(Job& job)
{
    job.currentMaterialCode.clear();
    job.currentMaterialLabel.clear();
}

int findCurrentMaterialAgain(Job& job)
{
    const std::string code = job.currentMaterialCode;
    for (std::size_t k = 0; k < job.materials.size(); ++k) {
        // Both codes are stored bytes of the same lists: compared as they are.
        if (!code.empty() && job.materials[k].code() == code) {
            job.currentMaterialPosition = static_cast<int>(k + 1);
            // The label is taken from the list again, so a changed label is picked up.
            job.currentMaterialCode = job.materials[k].code();
            job.currentMaterialLabel = job.materials[k].label();
            return job.currentMaterialPosition;
        }
    }
    // When the code is not found or is empty, the code, label and position are all cleared.
    forgetCurrentMaterial(job);
    job.currentMaterialPosition = 0;
    return 0;
}

void chooseCurrentMaterial(Job& job, int position)
{
    job.currentMaterialPosition = position;
    const JobMaterial* material = nthRecord(job.materials, position);
    // A position outside the list clears the code and label but keeps the position as given, and
    // currentMaterialIndex then returns 0 for it.
    if (material == nullptr) {
        forgetCurrentMaterial(job);
        return;
    }
    job.currentMaterialCode = material->code();
    job.currentMaterialLabel = material->label();
}

std::vector<bool> followCatalogue(JobMaterialList& materials, const BoardCatalogue& boards)
{
    std::vector<bool> found(materials.size(), false);
    for (std::size_t k = 0; k < materials.size(); ++k) {
        const BoardMaterial* entry = findBoardByCode(boards, materials[k].code());
        if (entry == nullptr)
            continue;
        // The whole record is replaced from the catalogue, so the link is saved first and put back
        // afterwards.
        const std::uint32_t link = materials[k].link();
        materials[k] = *entry;
        materials[k].setLink(link);
        found[k] = true;
    }
    // A false entry marks a material that is not in the catalogue, and materialGridRows marks that
    // row with "(?)".
    return found;
}

std::vector<MaterialGridRow> materialGridRows(const Job& job, const std::vector<bool>& inCatalogue)
{
    // Computed with default settings, of which the rows use only each material's element count,
    // quantity and area.
    const JobStatistics figures = computeJobStatistics(job, StatisticsSettings{});
    std::vector<MaterialGridRow> rows;
    rows.reserve(job.materials.size());
    for (std::size_t k = 0; k < job.materials.size(); ++k) {
        const JobMaterial& m = job.materials[k];
        const MaterialFigures& f = figures.materials[k];
        std::string code = m.code();
        // When inCatalogue is shorter than the list, the remaining rows are left unmarked.
        if (k < inCatalogue.size() && !inCatalogue[k])
            code += "(?)";
        rows.push_back({twoDigits(k + 1), std::move(code), m.label(),
                        std::to_string(f.elementCount) + " (" + std::to_string(f.quantity) + ")",
                        FormatDecimal(0, 2, f.area) + " m\xB2"});
    }
    return rows;
}

StatisticsSettings statisticsSettings(const JobSettings& settings)
{
    StatisticsSettings s;
    s.roundingExponent = settings.block().roundingExponent();
    s.pricePerSquareMetre = settings.pricePerSquareMetre();
    s.usableBoardLength = settings.usableBoardLength();
    s.usableBoardWidth = settings.usableBoardWidth();
    s.boardLength = settings.boardLength();
    s.boardWidth = settings.boardWidth();
    s.edgeBandAllowance = settings.block().edgeBandAllowance();
    return s;
}

std::vector<StatisticsRow> refreshStatisticsPage(Job& job, const JobSettings& settings)
{
    const StatisticsSettings s = statisticsSettings(settings);
    const JobStatistics statistics = refreshJobStatistics(job, s);
    return statisticsRows(job, statistics, s);
}

bool isStoredTextCell(std::size_t row, int column)
{
    // Rows from 11 on are the material and band lines (and their section titles, plain ASCII).
    return column == 1 && row >= 11;
}

std::vector<StatisticsRow> statisticsOfLoadedJob(Job& job, const SettingsBlock& program, const BoardCatalogue& boards)
{
    // The current material is found again by its code first, so the statistics use a position that
    // is valid in the loaded list.
    chooseCurrentMaterial(job, findCurrentMaterialAgain(job));
    return refreshStatisticsPage(job, JobSettings(program, job, boards));
}

} // namespace korvadel
