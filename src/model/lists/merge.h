#pragma once
// Carrying one job's lists into another: incoming edge bands, materials and information records
// are renumbered into the target's numbering, fetched from the catalogues when the target lacks
// them, and whatever cannot be resolved is repaired and reported.

#include <cstddef>
#include <string>
#include <vector>

#include "model/records/job.h"

namespace korvadel {

struct MergeReport {
    // Empty when nothing had to be reported. Lines end with "\r", as the message box shows them.
    std::string text;

    int bandsAdded = 0;       // fetched from the edge-band catalogue
    int bandsMissing = 0;     // in neither the target nor the catalogue
    int bandsKept = 0;        // in neither, added as they came (keepUnknownBands)
    int materialsAdded = 0;   // fetched from the board catalogue
    int materialsMissing = 0; // in neither the target nor the catalogue
    // Incoming elements whose information texts found no free number in the target (every one of
    // the 65535 taken); they came without them. Commands refuse such a merge.
    std::size_t infoDropped = 0;

    // Incoming elements that had to be repaired, numbered from 1 in the source's order.
    struct Repair {
        std::size_t number = 0;
        int sidesRemoved = 0;
        bool materialReset = false;
    };
    std::vector<Repair> repairs;
};

// Merges the six lists of `source` (elements, edge bands, materials, information records, open
// and booked billing items) into `target`; customer data and the current material are left alone.
// An incoming element equal to one of the target's (same shape, label, priority and mark, and
// the same information texts) only adds its quantity to it, unless the sum would pass 65535:
// then it is appended as an element of its own. The target's information list ends sorted by id
// when new records were needed (the last new one at the end). The source is not changed; the
// target's elements keep their order. Nothing fails: a catalogue price or thickness that a band
// record cannot store is replaced by the incoming band's own value.
//
// With keepUnknownBands (a spreadsheet's rows, whose bands are only codes), a band in neither the
// target nor the catalogue is added to the target as it came (code and label, no price or
// thickness) and its sides stay banded; the report lists it as added. Materials follow the rule
// above either way.
struct MergeOptions {
    bool keepUnknownBands = false;
};
MergeReport mergeJob(Job& target, const Job& source, const BoardCatalogue& boards, const EdgeBandCatalogue& bands,
                     MergeOptions options = {});

} // namespace korvadel
