#pragma once
// The rules of the element entry dialog, without its widgets: reading the typed fields into an
// element, the band check, the oversize of banded sides, what a correction keeps, and following
// the corrected element through an undo. The changes an entry makes to a job are the commands of
// model/commands/entry_commands.h.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/records/job.h"
#include "model/settings/settings_block.h"
#include "util/ui_text.h"

namespace korvadel {

// The entry fields as typed (Windows-1250 bytes). Empty band texts mean no band.
struct EntryFields {
    std::string length;
    std::string width;
    std::string quantity;
    std::array<std::string, 4> bands; // top, bottom, left, right
    std::string label;
    bool texture = false;
    std::array<std::string, AddInfoRecord::kFieldCount> info;
};

enum class EntryCheck {
    Ok,
    QuantityNotPositive, // focus the quantity field (its text rewritten with the number read)
    QuantityTooLarge,    // no whole number, or above what an element can hold; refused like the above
    ZeroDimension,       // one beep; focus `badSize`
    SizeRefused,         // a length or width that is no number or above 65535 mm: beep; focus `badSize`
    BadBand,             // three beeps; focus the band field `badBand`
};

struct PreparedEntry {
    EntryCheck check = EntryCheck::Ok;
    // The quantity as read, to rewrite the quantity field with; nullopt when it was refused (the
    // field keeps what was typed).
    std::optional<std::int32_t> quantityRead;
    // 0 (length) or 1 (width) when check is SizeRefused or ZeroDimension.
    int badSize = -1;
    // 0..3 (top, bottom, left, right) when check is BadBand.
    int badBand = -1;
    // The new element: every byte zero but the typed fields and the material index.
    Element element;
    // The twenty information fields (lengths refreshed) and whether any is not empty.
    AddInfoRecord info;
    bool anyInfo = false;
};

// Reads the fields in the order the dialog checks them: quantity (a whole number), dimensions (in
// the length unit, decimals allowed, rounded to millimetres with halves to even), zero dimensions, the element, the
// band check against `bands`, the information.
[[nodiscard]] PreparedEntry prepareEntry(const EntryFields& fields, int lengthUnit, const JobEdgeBandList& bands,
                                         std::uint16_t materialIndex);

// A label that came as text from outside (a spreadsheet cell, the command line) as stored bytes:
// every control character (line breaks, tabs, NUL ...) becomes a blank, as the entry fields allow
// none.
[[nodiscard]] std::string labelFromText(std::string_view utf8);

// Whether a band field's number may stand on a side: 0 (no band) or an id of the list.
[[nodiscard]] bool isUsableBandNumber(std::int64_t number, const JobEdgeBandList& bands);

// The fields of a correction the operator left as they were filled in from the element.
struct UntouchedFields {
    bool length = false;
    bool width = false;
    bool quantity = false;
    bool label = false;
    bool texture = false;
    std::array<bool, 4> bands{}; // top, bottom, left, right
};

// A correction changes only what the operator changed: the untouched fields of a prepared entry
// take the values `current` (the corrected element as it is now) holds, whatever their text would
// read as; the band check is then made over the sides as they will be stored.
void keepUntouchedValues(PreparedEntry& entry, const Element& current, const UntouchedFields& untouched,
                         const JobEdgeBandList& bands);

// Where the element at `index` of `before` stands in `after`, the list an undo or redo made of it.
// The elements ahead of and behind the stretch that changed keep their places (shifted by what was
// inserted or removed); within it the element is found by its contents (the same occurrence among
// equal elements). A list of the same length that no longer holds those contents had them changed
// in place, and the element keeps its index. nullopt when the change removed the element.
[[nodiscard]] std::optional<std::size_t> followElement(const ElementList& before, std::size_t index,
                                                       const ElementList& after);

// Adds the catalogue's oversize allowance of each banded side: upper and lower bands to the width,
// left and right to the length. A side whose band is not in `bands`, or a size that would leave
// 1..65535 mm, cancels the whole oversize and returns false (the caller shows its message; the element keeps the typed
// size). A band whose code is not in the catalogue adds 0.
bool applyAutomaticOversize(Element& element, const JobEdgeBandList& bands, const EdgeBandCatalogue& catalogue);

// The board a part is set against: its material's (1-based `material` of the job's list, as an
// element holds it) less the trims in force. A part that follows the grain (texture on a board
// with grain) is never turned; any other part fits either way round.
struct BoardExcess {
    std::int64_t boardLength = 0; // the usable board, millimetres
    std::int64_t boardWidth = 0;
    bool followsGrain = false;
};
// nullopt when the part fits on its board, or when there is no board to set it against (no
// material, no board size, trims that leave nothing).
[[nodiscard]] std::optional<BoardExcess> partExceedsBoard(const Element& element, const JobMaterialList& materials,
                                                          const TrimSet& trims);
// What the operator is asked (default No) before such a part is taken: both sizes in the unit
// the fields are typed in, so that a size typed in the wrong unit shows at once. Stored bytes.
[[nodiscard]] std::string partExceedsBoardQuestion(const Element& element, const BoardExcess& excess, int lengthUnit);

inline constexpr const char* kOversizeFailedMessage =
    KORVADEL_TEXT_NOOP("Messages", "Nije uspelo automatsko postavljanje nadmere na kantovane stranice!\rProverite dimenzije elementa!");
// An undo took away the element being corrected.
inline constexpr const char* kCorrectionEndedMessage =
    KORVADEL_TEXT_NOOP("Messages", "Element koji ste ispravljali je uklonjen opozivom.\rIspravka je zavrsena, polja su ispraznjena.");
inline constexpr const char* kMissingInfoOnFillMessage =
    KORVADEL_TEXT_NOOP("Messages", "Greska: nija pronadjena referenca podatka u memoriji! Dodatne informacije o elementu nisu setovane!");

// False when the list is full and the element would need a place of its own (no equal element
// takes its quantity; an element with information texts never has one): a job beyond the file's
// limit could not be saved at all.
[[nodiscard]] bool entryFits(const ElementList& list, const Element& element, bool anyInfo, bool mergeEqual);

// The sort the entry applies after each element (longest first).
inline constexpr int kSortAfterEntryMode = 6;

// The twenty texts of an element's record for the correction page: empty when its id is 0 or the
// list is empty; `missing` is set when the id has no record (the caller shows
// kMissingInfoOnFillMessage).
[[nodiscard]] std::array<std::string, AddInfoRecord::kFieldCount> infoTextsOf(const Element& element,
                                                                              const AddInfoList& info, bool& missing);

} // namespace korvadel
