/*
 * Forwards the code and label searches to IncrementalSearch over the two stored indexes, and clear
 * swaps both vectors with empty ones to give their memory back.
 */
#include "model/screens/choice_indexes.h"

#include "util/text_tools.h"

namespace korvadel {

int ChoiceIndexes::searchCode(std::string& typed) const
{
    return IncrementalSearch(typed, codes_, 1);
}

int ChoiceIndexes::searchLabel(std::string& typed) const
{
    return IncrementalSearch(typed, labels_, 1);
}

void ChoiceIndexes::clear()
{
    std::vector<std::string>().swap(codes_);
    std::vector<std::string>().swap(labels_);
}

} // namespace korvadel
