/*
 * Fills in the words for one of two vocabularies, picked by an exact, case-sensitive match on the
 * setting.
 */
#include "base/vocabulary.h"

#include <typeinfo>

namespace playdex {

void TVocabulary::SetWords() {
    Toy = "Toy";
    Toys = Toy + "s";
    Member = "Member";
    Members = Member + "s";
    Branch = "Branch";
    Branches = "Branches";
    Category = "Category";
    Categories = "Categories";
    Child = "Child";
    Children = "Children";
    Fee = "Fee";
}

// The base constructor cannot reach this override, so TVocabItems calls it again from its own.
void TVocabItems::SetWords() {
    TVocabulary::SetWords();
    Toy = "Item";
    Toys = "Items";
}

// Replaces just the first "Toy", matching case: "Toys" becomes "Items".
std::string TVocabItems::Translate(const std::string& text) const {
    std::string out = text;
    if (auto at = out.find("Toy"); at != std::string::npos) out.replace(at, 3, "Item");
    return out;
}

std::unique_ptr<TVocabulary> ChooseVocabulary(const std::string& setting) {
    if (setting == "Leisure Library") return std::make_unique<TVocabItems>();
    return std::make_unique<TVocabulary>();
}

bool IsDefaultVocabulary(const TVocabulary& vocabulary) {
    return typeid(vocabulary) == typeid(TVocabulary);
}

}  // namespace playdex
