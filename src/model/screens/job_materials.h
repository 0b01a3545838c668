#pragma once
// The job's board materials as the job window shows and chooses them: the filtered catalogue to
// pick from, the lines of the two choice lists, the current material, the rows of the material
// grid and of the statistics page. The changes of the materials list itself are commands
// (material_commands.h).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/job.h"
#include "model/screens/job_settings.h"
#include "model/screens/job_statistics.h"

namespace korvadel {

class SettingsBlock;

// Choice lists --------------------------------------------------------------------------------

// One line of a choice list in the display order of the settings (1: name first, otherwise code
// first), e.g. "IVERAL18 (Iveral bela 18mm) [12]"; stored bytes.
[[nodiscard]] std::string materialChoiceLine(const BoardMaterial& material, std::uint8_t displayOrder);

// The catalogue sort that goes with a display order: 1 by name, 2 by the bracketed number,
// anything else by code.
[[nodiscard]] int boardSortForDisplayOrder(std::uint8_t displayOrder);

// The catalogue as the materials page offers it: the entries that pass both filters, sorted in
// the display order, with their codes and names for the search fields.
struct CatalogueChoice {
    BoardCatalogue entries;
    std::vector<std::string> codes;
    std::vector<std::string> labels;
    // Nothing passed the filters: the choice holds the whole catalogue and the filters are to be
    // cleared (the user hears three beeps). An empty catalogue sets this as well.
    bool filtersDropped = false;
};

[[nodiscard]] CatalogueChoice buildCatalogueChoice(const BoardCatalogue& boards, std::string_view codeFilter,
                                                   std::string_view labelFilter, std::uint8_t displayOrder);

// 0-based line of the first entry whose code equals `code` ignoring letter case; -1 when none
// (or when `code` is empty).
[[nodiscard]] int findCodeLine(const std::vector<std::string>& codes, std::string_view code);

// Whether the entry at offset 109 marks a low stock: not 0 and at least the bracketed number.
[[nodiscard]] bool isLowStock(const BoardMaterial& entry);

// The current material ----------------------------------------------------------------------
// Only the job changes here; what its current material gives the statistics, the entry form and
// Setup.Dat is JobSettings (model/screens/job_settings.h).

// The job has no current material any more: its code and name go. The position is kept (the
// choice list still shows it).
void forgetCurrentMaterial(Job& job);

// After the materials list changed: the current material is found again by its code. Returns its
// new 1-based position, 0 when the code is no longer on the list (the current material is then
// cleared as above and its position becomes 0).
int findCurrentMaterialAgain(Job& job);

// Makes job material `position` (1-based) current: its position, code and name. A position
// without a material clears the current material.
void chooseCurrentMaterial(Job& job, int position);

// The material grid -------------------------------------------------------------------------

// Every job material whose code is in the catalogue (ignoring letter case) takes the catalogue
// record's bytes, its link slot kept. Returns, per material, whether its code was found.
std::vector<bool> followCatalogue(JobMaterialList& materials, const BoardCatalogue& boards);

using MaterialGridRow = std::array<std::string, 5>; // "RB", "SIFRA", "OZNAKA", "ELEMENTI", "POVRSINA"

// One row per job material (no header, no empty row); stored bytes, the area unit's "²" is 0xB2.
// A material whose `inCatalogue` entry is false has "(?)" after its code.
[[nodiscard]] std::vector<MaterialGridRow> materialGridRows(const Job& job, const std::vector<bool>& inCatalogue);

// The statistics page ------------------------------------------------------------------------

// The statistics settings of a job: the program's rounding and band allowance, the job's own
// current material's price, board size and usable size.
[[nodiscard]] StatisticsSettings statisticsSettings(const JobSettings& settings);

// Everything the statistics page does when it is refreshed: the bands' used lengths are
// recomputed and the rows are built with the job's settings.
std::vector<StatisticsRow> refreshStatisticsPage(Job& job, const JobSettings& settings);

// Whether a cell of the statistics rows holds stored text (a material's or band's code and name)
// rather than a figure of the program's own.
[[nodiscard]] bool isStoredTextCell(std::size_t row, int column);

// The job as a window shows it right after it was loaded: `job` is what loadJob and
// prepareLoadedJobForWindow gave; the current material is found on the list and chosen. Returns
// the statistics page's rows.
std::vector<StatisticsRow> statisticsOfLoadedJob(Job& job, const SettingsBlock& program, const BoardCatalogue& boards);

} // namespace korvadel
