#pragma once
// Two computers editing one catalogue: each keeps the catalogue as it last read or wrote it (its
// base) beside what it edited, and writes back only its own changes, over the file as another
// computer may have left it meanwhile. Records are matched by code, ignoring letter case, as the
// pickers match them; within a record each field is merged on its own. Where both changed one
// field differently, or one deleted what the other changed, the file's version stays and the
// change is reported as refused: nothing is dropped without being told.

#include <string>
#include <vector>

#include "model/lists/catalogue_editing.h"

namespace korvadel {

struct CatalogueConflict {
    enum class Kind {
        BothChanged,   // `field` was changed here and there, to different values
        DeletedThere,  // changed here, deleted by the other program
        ChangedThere,  // deleted here, changed by the other program
        AddedBoth,     // added here and there, differently
    };
    Kind kind = Kind::BothChanged;
    std::string code;  // stored bytes
    std::string field; // the field's key, for BothChanged
    // "IV18-BELA, price: changed by another program meanwhile; this change is not saved"
    [[nodiscard]] std::string text() const;
};

template <EditableCatalogueRecord R> struct CatalogueMerge {
    std::vector<R> merged;
    std::vector<CatalogueConflict> conflicts;
    bool tookOthers = false; // the result holds changes of the other program
};

// `disk` with this program's changes (`base` -> `mine`) on it. The order is `mine`'s, with what
// the other program added behind it.
template <EditableCatalogueRecord R>
[[nodiscard]] CatalogueMerge<R> mergeCatalogue(const std::vector<R>& base, const std::vector<R>& mine,
                                               const std::vector<R>& disk);

} // namespace korvadel
