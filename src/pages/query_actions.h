#pragma once
// Pages that list the rows of a stored statement: the summary of a day, a week, a month or the
// loans, and the search results. The action names the statement and sets its own properties;
// the properties fill the statement's parameters of the same names; a feeder puts each row's
// values into the context for the template's repeated block.
#include <memory>
#include <string>

#include "base/date_time.h"
#include "base/property_registry.h"
#include "framework/actions.h"
#include "framework/iterators.h"

namespace playdex {

#define PLAYDEX_PAGE_EXCEPTION(Name, Base)                       \
    class Name : public Base {                                   \
      public:                                                    \
        using Base::Base;                                        \
        std::string ClassName() const override { return #Name; } \
    }

PLAYDEX_PAGE_EXCEPTION(EQueryActionException, ENestedException);
PLAYDEX_PAGE_EXCEPTION(ECannotDetermineQueryNameException, EQueryActionException);
PLAYDEX_PAGE_EXCEPTION(EGetQueryException, EQueryActionException);
PLAYDEX_PAGE_EXCEPTION(ESetQueryParametersException, EQueryActionException);
PLAYDEX_PAGE_EXCEPTION(EQueryFeederException, EQueryActionException);
PLAYDEX_PAGE_EXCEPTION(EFeederNotRegisteredInFactoryException, ENestedException);

#undef PLAYDEX_PAGE_EXCEPTION

// Runs the statement getQueryName names: its parameters take the action's properties of the
// same names (a parameter "today" takes today's date), and the context gets the feeder over its
// rows as "results".
class TQueryAction : public TActionWithContext {
  public:
    std::string execute() override;

  protected:
    // The statement's name; may set the action's properties.
    virtual std::string getQueryName() = 0;
};

// The toys bought and members joined on a day, in an ISO week or in a month, or the toys on
// loan, beside the month's calendar.
// The most rows a page's list shows ("maxRows" in its statement).
inline constexpr int PageListRows = 250;

class TSummaryAction : public TQueryAction {
  public:
    int year = 0;
    int month = 0;
    int day = 0;
    int week = 0;
    std::string sortField;
    std::string searchWords;
    std::string title;
    TDateTime dateFrom;
    TDateTime dateTo;
    // "today", "OnLoan" or "Overdue": the list of that name instead of the dates.
    std::string list;

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("year", &Self::year, true)
            .Field("month", &Self::month, true)
            .Field("day", &Self::day, true)
            .Field("week", &Self::week, true)
            .Field("sortField", &Self::sortField, true)
            .Field("searchWords", &Self::searchWords, true)
            .Field("title", &Self::title)
            .Field("dateFrom", &Self::dateFrom)
            .Field("dateTo", &Self::dateTo)
            .Field("list", &Self::list, true);
    }

  protected:
    std::string getQueryName() override;
};

// The toys and members found by a typed member number, toy number or words.
class TSearchAction : public TQueryAction {
  public:
    // As typed, trimmed: the page's search box shows them again.
    std::string searchWords;
    std::string title;

    const std::string& templateName() const { return FTemplateName; }
    // What the statement compares with: the member number, the stored toy number, or the
    // words as a LIKE pattern in lower case (ContainsPattern).
    const std::string& searchPattern() const { return FSearchPattern; }

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("searchWords", &Self::searchWords, true)
            .Field("title", &Self::title)
            .Property("templateName", &Self::templateName)
            .Property("searchPattern", &Self::searchPattern);
    }

    // Nothing typed shows the search form without results; so does a text too long to search
    // for (SearchTextRefusal), with the reason as the title.
    std::string execute() override;

  protected:
    std::string getQueryName() override;

  private:
    std::string FTemplateName = "Summary";
    std::string FSearchPattern;
};

// Loans: the toy of each row, with its due date.
class TSummaryFeeder : public TViewFeeder {
  public:
    using TViewFeeder::TViewFeeder;
    void feed() override;
};

// Toys and members: kind "T" or "M", with the date of buying or joining.
class TSearchFeeder : public TViewFeeder {
  public:
    using TViewFeeder::TViewFeeder;
    void feed() override;
};

// The feeder for the statement's rows; an unknown name raises
// EFeederNotRegisteredInFactoryException.
std::unique_ptr<TViewFeeder> FeederFor(const std::string& statement, TContext* context,
                                       std::unique_ptr<TIterator> iterator);

}  // namespace playdex
