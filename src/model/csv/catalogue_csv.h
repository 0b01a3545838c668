#pragma once
// Supplier price lists: a catalogue exported as CSV and imported back. The export writes the
// catalogue's file columns ("code;label;length;width;grain;price" for boards) separated by ";",
// decimals with ".", in UTF-8. The import takes comma or semicolon, decimal comma or point, UTF-8
// or Windows-1250, and guesses what each column holds from its header (Serbian or English, any
// letter case) unless the columns are given. It first plans: what it adds, what it changes (old
// and new price), what it removes (replacing) and which rows it refuses and why; the plan is
// applied whole or not at all.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/lists/catalogue_editing.h"

namespace korvadel {

// The catalogue as the export writes it (UTF-8, lines ending CR LF).
template <CatalogueRecord R>
[[nodiscard]] std::string exportCatalogueCsv(const std::vector<R>& list, const CatalogueRules& rules);

// The catalogue as `korvadel-tab catalogue ... list` prints it: the file columns and the stock,
// separated by tabs, UTF-8, a header line first.
template <CatalogueRecord R>
[[nodiscard]] std::string listCatalogueText(const std::vector<R>& list, const CatalogueRules& rules);

// The field a header names, ignoring letter case, marks and blanks: "Šifra", "CODE", "cena/m2".
[[nodiscard]] std::optional<CatalogueFieldId> guessCatalogueColumn(CatalogueKind kind, std::string_view header);

// What each column holds; nullopt: ignored.
using CatalogueColumns = std::vector<std::optional<CatalogueFieldId>>;

// Columns named by hand, in order, separated by "," or ";": a field's key or a header word
// ("sifra", "price"), or "ignore" (or nothing) for a column to leave out; nullopt with `error` set
// for a name no column of the catalogue has.
[[nodiscard]] std::optional<CatalogueColumns> parseCatalogueColumns(CatalogueKind kind, std::string_view text,
                                                                    std::string* error = nullptr);

struct CatalogueImportOptions {
    bool replace = false; // the file becomes the catalogue; otherwise it updates and adds by code
    std::optional<CatalogueColumns> columns; // given by hand; otherwise guessed from the header
};

template <CatalogueRecord R> struct CatalogueImportPlan {
    struct Change {
        std::string code;  // stored bytes
        std::string label; // stored bytes
        double oldPrice = 0;
        double newPrice = 0;
        std::vector<std::string> fields; // keys of the fields that change
    };
    struct Refusal {
        std::size_t line = 0; // of the file, 1-based; 0: the file as a whole
        std::string why;      // "price: must be a number of 0 or more with at most 2 decimals"
        [[nodiscard]] std::string text() const; // "line 4: price: ..."
    };
    std::vector<R> result; // the catalogue after the import
    CatalogueColumns columns;
    std::vector<std::string> headers; // UTF-8, as the file names its columns
    std::vector<std::string> added;   // codes (stored bytes)
    std::vector<Change> changed;
    std::vector<std::string> removed; // codes the replacing import leaves out
    std::vector<Refusal> refused;
    std::size_t unchanged = 0;
    [[nodiscard]] bool ok() const { return refused.empty(); }
    [[nodiscard]] bool changesAnything() const { return !added.empty() || !changed.empty() || !removed.empty(); }
};

// The plan of importing the CSV file's bytes into `current`. Codes match ignoring letter case;
// a code found keeps its spelling and every value the file does not give. A new record needs
// every column of the file's columns but grain; a code twice in the file is refused at its
// second row.
template <CatalogueRecord R>
[[nodiscard]] CatalogueImportPlan<R> planCatalogueImport(const std::vector<R>& current, std::string_view fileBytes,
                                                         const CatalogueImportOptions& options,
                                                         const CatalogueRules& rules);

// The plan's summary for a person: one line per added, changed, removed and refused row (UTF-8;
// prices with the program's decimals).
template <CatalogueRecord R>
[[nodiscard]] std::vector<std::string> catalogueImportReport(const CatalogueImportPlan<R>& plan,
                                                             const CatalogueRules& rules);

} // namespace korvadel
