#pragma once
// The rules of editing elements from the job window's grid and quick entry line: cleaning and
// reading typed lengths and quantities, the band digit keys, and the element the quick entry
// line builds. The changes themselves are commands (element_commands.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/job.h"

namespace korvadel {

inline constexpr std::string_view kNoMaterialChosenMessage = "Niste ispravno izabrali materijal!";
inline constexpr std::string_view kNoMaterialsMessage = "Niste ispravno definisali spisak koriscenih materijala!";

// Typed text -----------------------------------------------------------------------------------

// Every "," becomes "."; everything but digits and the first "." goes ("1.2.3" is "1.23").
[[nodiscard]] std::string cleanLengthText(std::string_view text);
// Every character but the digits goes ("1,5" is "15").
[[nodiscard]] std::string cleanQuantityText(std::string_view text);

// A cleaned length in whole millimetres, in the unit it was typed in: cm and m are read as
// decimals and rounded (halves to even). A "." typed in mm rounds the same way, so "12.5" mm is
// 12 mm rather than 1205. nullopt when the value does not fit the 32-bit length field.
[[nodiscard]] std::optional<std::int32_t> typedLength(std::string_view cleaned, int lengthUnit);
// A cleaned quantity; nullopt beyond 65535.
[[nodiscard]] std::optional<std::uint16_t> typedQuantity(std::string_view cleaned);

// Cells -------------------------------------------------------------------------------------------

enum class CellEditOutcome {
    Changed,   // `after` holds the edited element
    Unchanged, // the text gives the value the element has, or the column takes no text
    Refused,   // the value does not fit its field: the element keeps its value
    ReadOnly,  // the column cannot be typed into
};

struct CellEdit {
    CellEditOutcome outcome = CellEditOutcome::Unchanged;
    Element after;
};

// Text typed into an element grid cell (stored bytes): length and width by the length rule in
// the unit, the label cut to its 25 characters, the quantity by the quantity rule. Texture,
// priority and the band pairs are set by keys only.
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
    Zero,             // a length, width or quantity of 0: nothing happens
    OutOfRange,       // a value its field cannot hold: refused with a beep
};

struct QuickEntry {
    QuickEntryFault fault = QuickEntryFault::None;
    Element element;
    // The quantity as read, written back into its field (unless there is no material).
    std::int32_t quantityRead = 0;
};

// The current material's 1-based position when the job has one, else 0.
[[nodiscard]] int currentMaterialIndex(const Job& job);

// The element the quick entry line adds: the typed sizes and quantity, the texture box and the
// current material; all other fields zero.
[[nodiscard]] QuickEntry buildQuickElement(const Job& job, const QuickEntryFields& fields);

} // namespace korvadel
