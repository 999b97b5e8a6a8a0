// A list screen as a volunteer meets it: the invoice report asks for a day, refuses one that
// does not exist, and lists the toys bought on the day it is given.
#include <gtest/gtest.h>

#include <filesystem>

#include "db/sqlite_engine.h"
#include "running_playdex.h"

namespace playdex::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class ListFlow : public ::testing::Test {
  protected:
    ListFlow() {
        char folder[] = "/tmp/playdex-lists-XXXXXX";
        data = mkdtemp(folder);
    }
    ~ListFlow() override { fs::remove_all(data); }

    fs::path DatabaseFile() const { return data / "home" / "data" / "Playdex(v70).abs"; }
    static json Form(TRunningPlaydex& program,
                     const std::vector<std::pair<std::string, std::string>>& fields) {
        json pairs = json::array();
        for (const auto& [name, value] : fields) pairs.push_back({name, value});
        auto answer = program.Event({{"type", "form"},
                                     {"action", "post"},
                                     {"target", ""},
                                     {"enctype", ""},
                                     {"method", ""},
                                     {"fields", pairs}});
        EXPECT_EQ(answer.status, 200) << answer.body;
        return answer.Json();
    }

    fs::path data;
};

TEST_F(ListFlow, TheInvoiceReportAsksThenLists) {
    { TRunningPlaydex first({}, data); }
    {
        TSqliteDatabase database;
        database.Open(DatabaseFile());
        database.ExecScript(
            "insert into Toys (Oid, ToyNum, UserToyNum, Name, AcquiredFrom, Price, PriceCur, "
            "DiscountPrice, DateAcquired, HowAcquired) values "
            "(1, 'A   0001/01', 'A1', 'Rocking <horse>', 'Bits & Bobs', 250000, 'GBP', 200000, "
            "'2011-03-04', 'P')");
    }
    TRunningPlaydex program({}, data);
    program.Attach();
    ASSERT_EQ(program.Event({{"type", "menu"}, {"item", "mnuToyInvoice"}}).status, 200);
    std::string page = program.Viewer();
    EXPECT_TRUE(Has(page, "Choose your Toy Invoice Report")) << page;
    EXPECT_TRUE(Has(page, "name=\"Date of purchase\""));

    Form(program, {{"Date of purchase", "31/02/2011"}, {"VAT column", "None"}, {"button", "Ok"}});
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "Please type a date (d/m/yyyy)")) << page;

    Form(program, {{"Date of purchase", "4/3/2011"}, {"VAT column", "None"}, {"button", "Ok"}});
    page = program.Viewer();
    EXPECT_TRUE(Has(page, "Invoice for Toys purchased on 04/03/2011")) << page;
    EXPECT_TRUE(Has(page, "<a href=\"toy://A1\">A1</a>"));
    EXPECT_TRUE(Has(page, "Rocking &lt;horse&gt;"));
    EXPECT_FALSE(Has(page, "<horse>"));
    EXPECT_TRUE(Has(page, "Bits &amp; Bobs"));
    program.WaitForPush([](const json& m) {
        return m["type"] == "panel" && m["index"] == 0 && m["text"] == "1 item.";
    });
}

}  // namespace
}  // namespace playdex::testing
