#pragma once
// The rules of editing elements from the job window's grid and quick entry line: cleaning and
// reading typed lengths and quantities, the band digit keys, and the element the quick entry
// line builds. The changes themselves are commands (element_commands.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/records/job.h"
#include "util/ui_text.h"

namespace korvadel {

inline constexpr std::string_view kNoMaterialChosenMessage = KORVADEL_TEXT_NOOP("Messages", "Niste ispravno izabrali materijal!");
inline constexpr std::string_view kNoMaterialsMessage = KORVADEL_TEXT_NOOP("Messages", "Niste ispravno definisali spisak koriscenih materijala!");

// Typed text -----------------------------------------------------------------------------------

// A length or width typed into a cell, in whole millimetres (model/typed_number.h): 1 to 65535,
// nullopt otherwise.
[[nodiscard]] std::optional<std::int32_t> typedSize(std::string_view text, int lengthUnit);
// A quantity typed into a cell: a whole number from 1 to 65535, nullopt otherwise.
[[nodiscard]] std::optional<std::uint16_t> typedQuantity(std::string_view text);

// Cells -------------------------------------------------------------------------------------------

enum class CellEditOutcome {
    Changed,   // `after` holds the edited element
    Unchanged, // the text gives the value the element has, or the column takes no text
    Refused,   // no number its field can hold: `after` is the element as it was given
    Zero,      // a size or quantity of 0, not yet a value: `after` is the element as it was given;
               // refused with a beep when the typing ends on it
    ReadOnly,  // the column cannot be typed into
};

struct CellEdit {
    CellEditOutcome outcome = CellEditOutcome::Unchanged;
    Element after;
};

// Text typed into an element grid cell (stored bytes), applied to the element as it was before
// the typing began: length and width by typedSize in the unit, the label cut to its 25
// characters, the quantity by typedQuantity. A blank size or quantity is nothing typed yet (the
// element as given, Unchanged), as is 0 (Zero). Texture, priority and the band pairs are set by keys only.
[[nodiscard]] CellEdit editElementCell(const Element& element, int column, std::string_view text, int lengthUnit);

// Whether a column of the element grid is typed into.
[[nodiscard]] bool isTypedColumn(int column);

// Band keys -------------------------------------------------------------------------------------

enum class BandKeyOutcome {
    Changed,
    Unchanged,      // no pair chosen
    MissingCleared, // the band is not in the job: the chosen pairs were cleared (beep, pause, beep)
    MissingRefused, // the same on the keypad: nothing changes (three beeps)
};

// Digit `id` (1..9) on an element, for the length sides and/or the width sides: a free side of
// a pair takes the band, a full pair is cleared. A full length pair ends the key there.
[[nodiscard]] BandKeyOutcome pressBandKey(Element& element, int id, bool lengthSides, bool widthSides, bool keypad,
                                          const JobEdgeBandList& bands);
// Clears the chosen pairs.
void clearBandPairs(Element& element, bool lengthSides, bool widthSides);

// Priority over a selection with Shift: set on all when fewer than half the selected rows have
// it, else clear on all.
[[nodiscard]] bool shiftPrioritySets(std::size_t withPriority, std::size_t selectedRows);

// Quick entry -------------------------------------------------------------------------------------

struct QuickEntryFields {
    std::string length; // stored bytes, as typed
    std::string width;
    std::string quantity;
    int lengthUnit = 1;
    bool texture = false;
};

enum class QuickEntryFault {
    None,
    NoMaterialChosen, // kNoMaterialChosenMessage
    NoMaterials,      // kNoMaterialsMessage
    Zero,             // a length, width or quantity of 0 (or a blank field): nothing happens
    OutOfRange,       // no number, or one its field cannot hold: refused with a beep
};

struct QuickEntry {
    QuickEntryFault fault = QuickEntryFault::None;
    Element element;
    // The quantity as read, written back into its field; nullopt when it was refused (the field
    // keeps what was typed) or there is no material.
    std::optional<std::int32_t> quantityRead;
};

// The current material's 1-based position when the job has one, else 0.
[[nodiscard]] int currentMaterialIndex(const Job& job);

// The element the quick entry line adds: the typed sizes (in the unit, decimals allowed, up to
// 65535 mm) and quantity (a whole number up to 65535), the texture box and the current material;
// all other fields zero.
[[nodiscard]] QuickEntry buildQuickElement(const Job& job, const QuickEntryFields& fields);

} // namespace korvadel
