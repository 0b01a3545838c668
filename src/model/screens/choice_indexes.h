#pragma once
// The code and label indexes of a picker's displayed list: the texts, in list order, that its
// search fields look up.

#include <string>
#include <vector>

namespace korvadel {

class ChoiceIndexes {
  public:
    template <typename R> void rebuild(const std::vector<R>& entries)
    {
        codes_.clear();
        labels_.clear();
        codes_.reserve(entries.size());
        labels_.reserve(entries.size());
        for (const R& r : entries) {
            codes_.push_back(r.code());
            labels_.push_back(r.label());
        }
    }

    // The 1-based position of the entry equal to `typed` ignoring letter case, else of the
    // shortest longer entry that begins with it (the earliest on a tie); -1 when none. `typed`
    // is completed to the entry found.
    int searchCode(std::string& typed) const;
    int searchLabel(std::string& typed) const;

    [[nodiscard]] const std::vector<std::string>& codes() const { return codes_; }
    [[nodiscard]] const std::vector<std::string>& labels() const { return labels_; }

    // Gives the memory back.
    void clear();

  private:
    std::vector<std::string> codes_;
    std::vector<std::string> labels_;
};

} // namespace korvadel
