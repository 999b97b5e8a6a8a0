// Published properties: registration, lookup by name in any case, kinds, reading and writing
// through getters, setters and fields, and classes that inherit properties.
#include "base/property_registry.h"

#include <gtest/gtest.h>

namespace playdex::testing {
namespace {

class TBook {
  public:
    virtual ~TBook() = default;
    const std::string& title() const { return FTitle; }
    void setTitle(const std::string& title) { FTitle = title; }
    int pages = 0;
    std::int64_t oid = 0;
    bool lent = false;
    TDateTime due;
    double weight = 0;

  private:
    std::string FTitle;
};

struct TPadding {
    virtual ~TPadding() = default;
    char bytes[24] = {};
};

// The book is not the first base, so its address differs from the object's.
class TAudioBook : public TPadding, public TBook {
  public:
    std::string narrator;
};

struct TUnregistered {};

class PropertyRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registry.Register<TBook>("TBook")
            .Property("title", &TBook::title, &TBook::setTitle, true)
            .Field("pages", &TBook::pages)
            .Field("oid", &TBook::oid)
            .Field("lent", &TBook::lent)
            .Field("due", &TBook::due)
            .Field("weight", &TBook::weight)
            .Property("summary", [](const TBook& book) { return book.title() + "!"; });
        registry.Register<TAudioBook>("TAudioBook")
            .Inherit<TBook>(*registry.Find<TBook>())
            .Field("narrator", &TAudioBook::narrator, true);
    }
    TPropertyRegistry registry;
};

TEST_F(PropertyRegistryTest, PropertiesInDeclarationOrderWithTheirKinds) {
    const TClassProperties* book = registry.Find<TBook>();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->ClassName(), "TBook");
    std::vector<std::pair<std::string, TPropertyKind>> seen;
    for (const auto& property : book->Properties()) seen.emplace_back(property.name, property.kind);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, TPropertyKind>>{
                        {"title", TPropertyKind::String},
                        {"pages", TPropertyKind::Integer},
                        {"oid", TPropertyKind::Int64},
                        {"lent", TPropertyKind::Boolean},
                        {"due", TPropertyKind::DateTime},
                        {"weight", TPropertyKind::Float},
                        {"summary", TPropertyKind::String}}));
    EXPECT_TRUE(book->Find("TITLE")->isInput);
    EXPECT_FALSE(book->Find("pages")->isInput);
    EXPECT_EQ(book->Find("nothing"), nullptr);
    EXPECT_EQ(registry.Find<TUnregistered>(), nullptr);
    TClassProperties twice("TTwice");
    twice.Add({"name", TPropertyKind::String, false, nullptr, nullptr});
    EXPECT_THROW(twice.Add({"NAME", TPropertyKind::String, false, nullptr, nullptr}),
                 EPropertyException);
}

TEST_F(PropertyRegistryTest, ReadAndWriteByName) {
    TBook book;
    TPropertyAccessor access(TPropertyObject::Of(book), registry);
    access.Set("Title", std::string("Emma"));
    access.Set("pages", 320);
    access.Set("OID", std::int64_t{1} << 40);
    access.Set("lent", true);
    access.Set("due", EncodeDate(2024, 5, 1));
    access.Set("weight", 0.5);
    EXPECT_EQ(book.title(), "Emma");
    EXPECT_EQ(book.pages, 320);
    EXPECT_EQ(book.oid, std::int64_t{1} << 40);
    EXPECT_TRUE(book.lent);
    EXPECT_EQ(book.due, EncodeDate(2024, 5, 1));
    EXPECT_EQ(std::get<std::string>(access.Get("summary")), "Emma!");
    EXPECT_EQ(std::get<int>(access.Get("Pages")), 320);
    EXPECT_DOUBLE_EQ(std::get<double>(access.Get("weight")), 0.5);

    EXPECT_THROW(access.Set("summary", std::string("x")), EPropertyException);   // read-only
    EXPECT_THROW(access.Set("pages", std::string("many")), EPropertyException);  // wrong kind
    EXPECT_THROW(access.Get("nothing"), EPropertyException);
    TUnregistered other;
    EXPECT_THROW(TPropertyAccessor(TPropertyObject::Of(other), registry), EPropertyException);
}

TEST_F(PropertyRegistryTest, InheritedPropertiesReachTheBaseInsideTheObject) {
    TAudioBook audio;
    TBook& asBook = audio;
    // Found by the object's own class, even through a reference to its base.
    TPropertyAccessor access(TPropertyObject::Of(asBook), registry);
    EXPECT_EQ(access.Class().ClassName(), "TAudioBook");
    access.Set("title", std::string("Persuasion"));
    access.Set("narrator", std::string("Juliet"));
    access.Set("pages", 7);
    EXPECT_EQ(audio.title(), "Persuasion");
    EXPECT_EQ(audio.narrator, "Juliet");
    EXPECT_EQ(audio.pages, 7);
    EXPECT_EQ(std::get<std::string>(access.Get("summary")), "Persuasion!");
    EXPECT_EQ(access.Class().Properties().back().name, "narrator");
}

}  // namespace
}  // namespace playdex::testing
