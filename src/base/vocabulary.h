#pragma once
// The words shown for the lent items and the other kinds of records, so that an organisation that
// lends general items sees "Item" and "Items" instead of "Toy" and "Toys".
#include <memory>
#include <string>

namespace playdex {

class TVocabulary {
  public:
    TVocabulary() { SetWords(); }
    virtual ~TVocabulary() = default;

    std::string Toy, Toys, Member, Members, Branch, Branches, Category, Categories, Child, Children,
        Fee;

    virtual std::string AToy() const { return "a " + Toy; }
    virtual std::string Translate(const std::string& text) const { return text; }
    std::string ATOYCapital() const { return "A" + AToy().substr(1, 10); }

  protected:
    virtual void SetWords();
};

class TVocabItems : public TVocabulary {
  public:
    TVocabItems() { SetWords(); }
    std::string AToy() const override { return "an " + Toy; }
    std::string Translate(const std::string& text) const override;

  protected:
    void SetWords() override;
};

// The vocabulary for the `Vocabulary` setting: "Leisure Library" lends items, anything else toys.
std::unique_ptr<TVocabulary> ChooseVocabulary(const std::string& setting);
bool IsDefaultVocabulary(const TVocabulary& vocabulary);

}  // namespace playdex
