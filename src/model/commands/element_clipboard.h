#pragma once
// The remembered elements that move between jobs: "Zapamti element(e)" fills it from one job
// window, "Pozovi element(e)" merges it into any job window, as often as wanted. The job windows'
// host (the main window) holds it, so it outlives the job window it was filled from.

#include <memory>

#include "model/lists/element_set.h"
#include "model/records/job.h"

namespace korvadel {

class ElementClipboard {
  public:
    // Nothing was remembered yet (an empty selection remembered still counts as remembered: its
    // side lists go along).
    [[nodiscard]] bool empty() const { return contents_ == nullptr; }

    // Replaces the contents with copies of the elements, in list order, and of the job's whole
    // information, material and edge-band lists. Billing items never go along.
    void remember(const Job& job, const ElementSet& elements);

    // The remembered job; nullptr when empty. It does not change when something else is
    // remembered later, so a command may keep it.
    [[nodiscard]] std::shared_ptr<const Job> contents() const { return contents_; }

    void clear() { contents_.reset(); }

  private:
    std::shared_ptr<const Job> contents_;
};

} // namespace korvadel
