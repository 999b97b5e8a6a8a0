// The dispatcher and the framework run: action words, parameters, statuses and their views.
#include <gtest/gtest.h>

#include "framework/framework_test_support.h"
#include "framework/view_pushers.h"

namespace playdex::testing {
namespace {

// Shows its class name and the context, one name=value a line.
class TDumpView : public TContextAwareView, public IXHTMLView {
  public:
    // The text is built here and kept, so getStream() can hand it out later. The tests tell the
    // views apart by the bracketed class name in front, as in "[TDumpView]".
    void make() override { FText = "[" + className() + "]\r\n" + context()->dump(); }
    std::string getStream() const override { return FText; }

  private:
    std::string FText;
};
// Adds nothing but its own class name. The inherited make() prints className(), so a page from
// this view starts with "[TInputView]" and shows which mapping was used.
class TInputView : public TDumpView {};

// Has one property of each kind the conversion tests need, besides a computed one and one closed
// to the address. What execute() puts in the context shows the order of setting, running and
// copying.
class TBookAction : public TActionWithContext {
  public:
    std::string title;
    int pages = 0;
    TDateTime due;
    // A bool is refused twice, once when it is set from the address and again when properties are
    // copied to the context. AValueThatDoesNotFitIsLoggedAndLeftOut relies on both log lines.
    bool confirmed = false;
    std::int64_t oid = 0;
    // Returned by execute() as the status, so the address can choose the view: "book?answer=INPUT"
    // leads to TInputView.
    std::string answer = ActionStatus::Success;
    std::string secret = "kept";

    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        // The last argument, true, opens a field to the address. "secret" goes without it and
        // "computed" has only a getter, so both are copied to the context but cannot be set by a
        // request.
        builder.Field("title", &Self::title, true)
            .Field("pages", &Self::pages, true)
            .Field("due", &Self::due, true)
            .Field("confirmed", &Self::confirmed, true)
            .Field("oid", &Self::oid, true)
            .Field("answer", &Self::answer, true)
            .Property(
                "computed",
                [](const Self& action) { return "pages x2 = " + std::to_string(action.pages * 2); })
            .Field("secret", &Self::secret);
    }
    std::string execute() override {
        ++runs;
        // Records the title as execute() sees it, which shows that parameters are set before the
        // action runs.
        context()->put("seen", title);
        // Meant to be lost: the properties are copied to the context after execute(), so "pages"
        // ends up with the value of the field.
        context()->put("pages", "overwritten by the copy");
        return answer;
    }
    // Static because the tests never hold the action object that the dispatcher uses. The
    // fixture's constructor sets it back to zero.
    static inline int runs = 0;
};

// Cannot do without its member number.
class TCancelAction : public TAction {
  public:
    int memberNumber = 0;
    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("memberNumber", &Self::memberNumber, true);
    }
    // The name must match the published property. If the value is missing or does not convert,
    // execute() is not called and the view mapped for Error is shown.
    std::vector<std::string> requiredParameters() const override { return {"memberNumber"}; }
    std::string execute() override {
        ++runs;
        return ActionStatus::Success;
    }
    static inline int runs = 0;
};

// Checks its input before it runs. Any error, whether from a parameter or from doValidation(),
// gives the Input view with the list of errors, and doExecute() is not reached.
class TAddAction : public TActionSupport {
  public:
    int memberNumber = 0;
    int copies = 1;
    std::string name;
    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("memberNumber", &Self::memberNumber, true)
            .Field("copies", &Self::copies, true)
            .Field("name", &Self::name, true)
            .Field("templateName", &Self::templateName);
    }
    std::vector<std::string> requiredParameters() const override { return {"memberNumber"}; }
    // The key of the template text that the fixture stores for the Input view. The two spellings
    // must agree, or loadTemplate() finds no text and throws.
    std::string templateName = "addForm";
    static inline int executed = 0;

  protected:
    // Covers two ways to fail: an error added to the list, and an exception. The exception does
    // not reach the caller but becomes a line in the same list, with the class name and its
    // message.
    void doValidation() override {
        if (name.empty()) errors().add("Please give a name");
        if (name == "boom") throw std::runtime_error("the check broke");
    }
    void doExecute() override { ++executed; }
};

// Puts a value in the context before it throws, so the test can see that the logged context
// includes what the action had done up to the failure.
class TBoomAction : public TActionWithContext {
  public:
    std::string execute() override {
        context()->put("before", "the failure");
        throw std::runtime_error("the action broke");
    }
};

// Told about each value that could not be set, instead of a warning in the log.
class TCarefulAction : public TIllegalArgumentAware {
  public:
    int count = 0;
    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("count", &Self::count, true);
    }
    void addIllegalArgumentException(const std::string& name,
                                     const std::exception& failure) override {
        // Keeps the property name with the failure text, in the form "count:
        // ESetPropertyException: ...", so that one string shows both arguments.
        told.push_back(name + ": " + failure.what());
    }
    // Outlives the action and the test. The fixture does not empty it, so a test that reads it has
    // to clear it first.
    static inline std::vector<std::string> told;
};

// Writes its own text and has no view mapped. Whether the request succeeds depends on the pusher:
// a string receiver takes the fragment, a screen does not.
class TFragmentAction : public TViewlessAction {
  protected:
    void generate(std::string& output) override { output = "<b>fragment</b>"; }
};

class DispatcherTest : public FrameworkTest {
  protected:
    // Each test gets a new fixture and with it a new registry, so the same classes can be
    // registered again. No Error view is mapped for TBookAction, because
    // EachStatusLeadsToTheViewMappedForIt needs that gap.
    DispatcherTest() {
        registry().registerAction<TBookAction>("book");
        registry().registerAction<TCancelAction>("cancel");
        registry().registerAction<TAddAction>("add");
        registry().registerAction<TBoomAction>("boom");
        registry().registerAction<TFragmentAction>("fragment");
        registry().registerAction<TCarefulAction>("careful");
        registry().mapView<TCarefulAction, TDumpView>(ActionStatus::Success);
        registry().mapView<TBookAction, TDumpView>(ActionStatus::Success);
        registry().mapView<TBookAction, TInputView>(ActionStatus::Input);
        registry().mapView<TCancelAction, TDumpView>(ActionStatus::Success);
        // A plain action whose required parameter fails answers Error, not Input, so the input
        // view is mapped to that status here.
        registry().mapView<TCancelAction, TInputView>(ActionStatus::Error);
        registry().mapTemplateView<TAddAction>(ActionStatus::Input);
        registry().mapView<TAddAction, TDumpView>(ActionStatus::Success);
        // Needs the templates pointer, which the base class has filled by now: its framework
        // member called the factory function while it was being constructed.
        templates->texts["addForm"] =
            "<ul>\n#foreach($line in $errors)\n<li>$line</li>\n#endfor\n</ul>";
        // The counters are static and would otherwise carry over from earlier tests in the same
        // process.
        TBookAction::runs = TCancelAction::runs = TAddAction::executed = 0;
    }
};

TEST_F(DispatcherTest, AnUnknownWordIsNamedInTheMessage) {
    // Only the part before the question mark is the action word, so the message names
    // "reservation" without its parameters.
    std::string message = RaisedMessage([&] { Show("reservation?sort=member"); });
    EXPECT_EQ(message,
              "EUnknownActionException: There is no Action object registered for action "
              "\"reservation\"");
}

TEST_F(DispatcherTest, WordsAreTheSameInAnyCase) {
    for (const char* url : {"book", "Book", "BOOK", "bOOk?title=x"})
        EXPECT_TRUE(Has(Show(url), "[TDumpView]")) << url;
    EXPECT_EQ(TBookAction::runs, 4);
}

TEST_F(DispatcherTest, EachStatusLeadsToTheViewMappedForIt) {
    EXPECT_TRUE(Has(Show("book?answer=SUCCESS"), "[TDumpView]"));
    EXPECT_TRUE(Has(Show("book?answer=INPUT"), "[TInputView]"));
    EXPECT_EQ(Show("book?answer=NONE"), "");  // the action made its own result
    // Book has no view for ERROR. The failure is wrapped, so the message starts with the view
    // exception and names the underlying one in brackets, with the class and the status that had
    // no mapping.
    std::string message = RaisedMessage([&] { Show("book?answer=ERROR"); });
    EXPECT_TRUE(Has(message, "EGetViewException: There was an error while creating a view object"))
        << message;
    EXPECT_TRUE(Has(message,
                    "(ENoViewMappedForActionException) ENoViewMappedForActionException: There is "
                    "no view mapped for action "
                    "\"TBookAction\" that returns status of \"ERROR\"."))
        << message;
}

TEST_F(DispatcherTest, ParametersAreConvertedByTheKindOfTheirProperty) {
    struct Case {
        const char* url;
        const char* expected;  // a line of the context
    };
    // Dates are read day first, or as a count of days from 30/12/1899, so 46000 is 09/12/2025. The
    // oid is 2^53 + 1, which a double cannot hold, so a detour through floating point would show.
    // The last three values do not convert and leave the defaults: 0 for pages, and day zero,
    // 30/12/1899, for due.
    const Case cases[] = {
        {"book?title=Tea%20%26%20cakes", "title=Tea & cakes"},
        {"book?pages=42", "pages=42"},
        {"book?pages=-7", "pages=-7"},
        {"book?due=13/12/2026", "due=13/12/2026"},
        {"book?due=1/2/2026%2014:30", "due=01/02/2026"},
        {"book?due=46000", "due=09/12/2025"},
        {"book?due=46000.75", "due=09/12/2025"},
        {"book?oid=9007199254740993", "oid=9007199254740993"},
        {"book?pages=12abc", "pages=0"},
        {"book?due=soon", "due=30/12/1899"},
        {"book?due=31/02/2026", "due=30/12/1899"},
    };
    for (const auto& c : cases) {
        // The cases count on a new action for each request. With a kept one, "pages=12abc" would
        // still show the -7 set by an earlier case instead of 0.
        std::string page = Show(c.url);
        // Looks for the expected text anywhere in the page, so a date also matches when a time of
        // day follows it.
        EXPECT_TRUE(Has(page, std::string(c.expected))) << c.url << "\n" << page;
    }
}

TEST_F(DispatcherTest, AValueThatDoesNotFitIsLoggedAndLeftOut) {
    // Has to exist before the request, since it is what collects the lines checked below.
    TLogCapture log;
    // One value fits and two fail for different reasons: "many" is not a number, and confirmed has
    // a type that cannot be set. The title is still set, so one bad value does not stop the
    // others.
    std::string page = Show("book?title=kept&confirmed=true&pages=many");
    EXPECT_TRUE(Has(page, "title=kept"));
    EXPECT_TRUE(log.Has(LevelWarn,
                        "Error setting property \"pages\"=\"many\" on Action object TBookAction"));
    EXPECT_TRUE(log.Has(LevelError, "Cannot set object property pages=many"));
    EXPECT_TRUE(log.Has(LevelError, "Unsupported property type: 3"));
    // Parameters that were set are taken off the list, so just the two failures remain and are
    // counted.
    EXPECT_TRUE(log.Has(LevelInfo,
                        "Not all parameters could be set on Action object TBookAction\r2 "
                        "parameter(s) remain:\rconfirmed=true\r\npages=many\r\n"));
    EXPECT_TRUE(log.Has(LevelWarn,
                        "Did not copy property \"confirmed\" of type tkEnumeration from action "
                        "to context"));
}

TEST_F(DispatcherTest, AnIllegalArgumentAwareActionIsToldInsteadOfTheLog) {
    TLogCapture log;
    TCarefulAction::told.clear();
    EXPECT_TRUE(Has(Show("careful?count=x"), "[TDumpView]"));
    // An assertion that ends the test, because the next check reads the first element and must not
    // do so on an empty list.
    ASSERT_EQ(TCarefulAction::told.size(), 1u);
    EXPECT_EQ(TCarefulAction::told[0],
              "count: ESetPropertyException: Cannot set object property count=x\r\n(EConvertError) "
              "EConvertError: \"x\" is not a valid integer value");
    EXPECT_FALSE(log.Contains("Error setting property"));
}

TEST_F(DispatcherTest, OnlyInputPropertiesAreSetFromTheAddress) {
    TLogCapture log;
    std::string page = Show("book?pages=3&secret=stolen&computed=forged");
    // The stored default survives the attempt to change it. The computed text follows pages, 3 x 2
    // = 6, and not the "forged" value from the address.
    EXPECT_TRUE(Has(page, "secret=kept"));
    EXPECT_TRUE(Has(page, "computed=pages x2 = 6"));
    // A property that exists but is closed to input is reported in the same words as one that does
    // not exist.
    EXPECT_TRUE(log.Has(LevelInfo,
                        "TActionPropertySetter: Parameter \"secret\" does not exist as property on "
                        "Action TBookAction"));
    EXPECT_TRUE(log.Has(LevelInfo, "Parameter \"computed\" does not exist as property"));
}

TEST_F(DispatcherTest, PropertiesReachTheContextAfterTheActionRan) {
    std::string page = Show("book?title=First&title=Second&pages=5");
    EXPECT_TRUE(Has(page, "title=First"));  // the first of two occurrences wins
    EXPECT_TRUE(Has(page, "seen=First"));   // the action saw its property set
    EXPECT_TRUE(Has(page, "pages=5"));      // the copy overwrites what the action put
    // The address is kept in the context as it was given, including the second title that was not
    // used.
    EXPECT_TRUE(Has(page, "url=book?title=First&title=Second&pages=5"));
    // An entry that holds an object appears in the dump as the class name of that object.
    EXPECT_TRUE(Has(page, "app=TStringList"));
}

TEST_F(DispatcherTest, APostedFormLosesItsButtonAndGoesToItsOwnScreen) {
    TLogCapture log;
    TPageScreen formScreen, otherScreen;
    // Shows a page in another screen first, so that a form sent to the last used screen instead of
    // its own would be noticed.
    framework.showPage(otherScreen, "book?title=other");
    // "Button" is not a property of the action. If it were not dropped before the properties are
    // set, it would be logged as a left over parameter, which is checked below.
    TParameterList fields{{"title", "From the form"}, {"Button", "Save"}};
    framework.dispatchForm(formScreen, "book", fields, "");
    EXPECT_TRUE(Has(formScreen.DocumentText(), "title=From the form"));
    EXPECT_FALSE(Has(otherScreen.DocumentText(), "From the form"));
    EXPECT_FALSE(log.Contains("Not all parameters could be set"));
    // No screen is left as a target once a request has ended.
    std::string message = RaisedMessage([&] { framework.mainDispatcher().dispatchURL("book"); });
    EXPECT_TRUE(Has(message, "TPlaydexViewPusher.target is nil")) << message;
}

TEST_F(DispatcherTest, ARequiredParameterThatDoesNotConvertStopsAPlainAction) {
    TLogCapture log;
    struct Case {
        const char* url;
        const char* view;
        int runs;
    };
    // A value that does not convert, a missing one and an empty one all stop the action before
    // execute(). Only memberNumber=7 lets it run, once.
    const Case cases[] = {{"cancel?memberNumber=seven", "[TInputView]", 0},
                          {"cancel", "[TInputView]", 0},
                          {"cancel?memberNumber=", "[TInputView]", 0},
                          {"cancel?memberNumber=7", "[TDumpView]", 1}};
    for (const auto& c : cases) {
        TCancelAction::runs = 0;
        EXPECT_TRUE(Has(Show(c.url), c.view)) << c.url;
        EXPECT_EQ(TCancelAction::runs, c.runs) << c.url;
    }
    EXPECT_TRUE(log.Has(LevelWarn,
                        "TCancelAction was not run: The value \"seven\" given for memberNumber "
                        "is not valid"));
    EXPECT_TRUE(
        log.Has(LevelWarn, "TCancelAction was not run: No value was given for memberNumber"));
}

TEST_F(DispatcherTest, AValidatingActionAnswersInputWithItsErrors) {
    struct Case {
        const char* url;
        const char* shown;  // empty: the action ran
    };
    // The third case shows that a bad value counts even for a parameter that is not required:
    // "two" for copies is an error, and the default of 1 is not used in its place. The quotes in
    // the expected texts are escaped because the template escapes the values it fills in.
    const Case cases[] = {
        {"add?memberNumber=abc&name=Ann",
         "<li>The value &quot;abc&quot; given for memberNumber is not valid</li>"},
        {"add?name=Ann", "<li>No value was given for memberNumber</li>"},
        {"add?memberNumber=3&name=Ann&copies=two",
         "<li>The value &quot;two&quot; given for copies is not valid</li>"},
        {"add?memberNumber=3", "<li>Please give a name</li>"},
        {"add?memberNumber=3&name=boom",
         "<li>There was an error in TAddAction while performing validation: the check "
         "broke</li>"},
        {"add?memberNumber=3&name=Ann", ""},
    };
    for (const auto& c : cases) {
        // Reset for each case, so that the count tells whether this request alone reached
        // doExecute().
        TAddAction::executed = 0;
        std::string page = Show(c.url);
        if (*c.shown) {
            EXPECT_TRUE(Has(page, c.shown)) << c.url << "\n" << page;
            EXPECT_EQ(TAddAction::executed, 0) << c.url;
        } else {
            EXPECT_TRUE(Has(page, "[TDumpView]")) << page;
            EXPECT_EQ(TAddAction::executed, 1);
        }
    }
}

TEST_F(DispatcherTest, AFailingActionIsLoggedWithItsContextAndReachesTheCaller) {
    TLogCapture log;
    std::string message = RaisedMessage([&] { Show("boom?x=1"); });
    // The caller gets the action's own message, with no wrapper text around it, unlike failures in
    // creating or pushing a view.
    EXPECT_EQ(message, "the action broke");
    EXPECT_TRUE(log.Has(LevelError, "TBoomAction failed"));
    // The dump lists the framework's own entries, app and url, ahead of what the action put.
    EXPECT_TRUE(log.Has(LevelInfo,
                        "Context:\r\napp=TStringList\r\nurl=boom?x=1\r\n"
                        "before=the failure\r\n"));
}

TEST_F(DispatcherTest, AViewlessActionCannotBePushedIntoAScreen) {
    std::string message = RaisedMessage([&] { Show("fragment"); });
    EXPECT_TRUE(Has(message, "EPushViewException: There was an error while pushing the view"))
        << message;
    // The same text pushed into a string receiver is the fragment.
    TViewStringReceiver receiver;
    // A second framework over the same registry, differing in its pusher. The receiver is declared
    // first because the framework is given its address and must not outlive it.
    TFrameWork run(&receiver, registry());
    TDispatcher dispatcher(&run, registry());
    dispatcher.dispatchURL("fragment");
    EXPECT_EQ(receiver.received(), "<b>fragment</b>");
}

TEST_F(DispatcherTest, TheFrameworkLogsEachRequest) {
    // Debug level is asked for because three of the lines checked below are written at that level.
    TLogCapture log(LevelDebug);
    Show("book?title=x");
    EXPECT_TRUE(log.Has(LevelInfo, "Dispatching action URL \"book?title=x\""));
    EXPECT_TRUE(log.Has(LevelDebug, "Action object type = TBookAction"));
    EXPECT_TRUE(log.Has(LevelDebug, "Setting TBookAction.title=x"));
    EXPECT_TRUE(log.Has(LevelDebug, "Framework: Action result = SUCCESS"));
    EXPECT_TRUE(log.Has(LevelInfo, "Framework is using view: TDumpView"));
}

TEST_F(DispatcherTest, MissingPartsAreRefusedWhenMade) {
    EXPECT_EQ(RaisedMessage([&] { TFrameWork none(nullptr, registry()); }),
              "EFrameworkException: Framework passed nil viewPusher object");
    EXPECT_EQ(RaisedMessage([&] { TDispatcher none(nullptr, registry()); }),
              "EDispatcherException: TDispatcher passed nil framework object at creation");
    EXPECT_EQ(RaisedMessage([] { TActionPropertySetter none(nullptr); }),
              "EActionPropertySetterException: TActionPropertySetter given nil object inspector.");
    // Lookup ignores case, but registration does not: the class already has the key "book", and
    // "BOOK" counts as a different one.
    EXPECT_EQ(RaisedMessage([&] { registry().registerAction<TBookAction>("BOOK"); }),
              "EPicoRegistrationException: Class TBookAction is already registered as a "
              "component with a key other than \"BOOK\".");
}

// ---- the context

TEST(ContextTest, NamesIgnoreCaseAndAPutKeepsTheObject) {
    TContext context;
    // The context takes over the list. The reference stays usable because the entry keeps its
    // object, even after put() has given the same name a new text.
    auto& list = context.putObject("errors", std::make_unique<TStringList>());
    EXPECT_EQ(context.getValue("ERRORS"), "TStringList");
    context.put("Errors", "replaced");
    EXPECT_EQ(context.getValue("errors"), "replaced");
    EXPECT_EQ(context.getObject("errors"), &list);
    context.put("plain", "text");
    // A name that holds only text gives a null object, while an unknown name makes getObject()
    // throw. getValue() does not throw for an unknown name but gives an empty text.
    EXPECT_EQ(context.getObject("plain"), nullptr);
    EXPECT_EQ(context.getValue("absent"), "");
    EXPECT_EQ(RaisedMessage([&] { context.getObject("absent"); }),
              "EObjectNotFoundInContextException: Name : \"absent\"");
}

TEST(ContextTest, TheDumpCutsLongLines) {
    TContext context;
    context.put("short", "value");
    context.put("long", std::string(100, 'x'));
    // The name, the equals sign and 75 of the 100 letters make 80 characters. The rest is replaced
    // by three dots.
    EXPECT_EQ(context.dump(), "short=value\r\nlong=" + std::string(75, 'x') + "...\r\n");
}

// ---- the component container

TEST(PicoContainerTest, KeysClassesAndInstances) {
    TDefaultPicoContainer container;
    container.registerClassByKey("word", ComponentClass<TStringList>());
    auto first = container.createByKey("WORD");
    auto second = container.createByKey("word");
    EXPECT_NE(first.get(), second.get());  // a new one each time
    EXPECT_EQ(first->className(), "TStringList");
    EXPECT_EQ(RaisedMessage([&] { container.createByKey("other"); }),
              "EPicoUnknownComponentException: Component class \"other\" is not registered in "
              "this container");
    EXPECT_EQ(RaisedMessage([&] { container.registerInstance(nullptr); }),
              "EPicoRegistrationException: Cannot register a nil object as a component.");

    // Registering by class gives one shared instance, in contrast to registering by key, which
    // makes a new object for every request.
    container.registerClass(ComponentClass<TNamedStringList>());
    container.registerClass(ComponentClass<TNamedStringList>());  // accepted again, silently
    // Repeating the same registration is accepted, but adding an implementation to a class already
    // registered without one is not.
    EXPECT_EQ(RaisedMessage([&] {
                  container.registerClassAs(ComponentClass<TNamedStringList>(),
                                            ComponentClass<TStringList>());
              }),
              "EPicoRegistrationException: Class TNamedStringList is already registered as a "
              "component - it cannot also be registered as having an implementation.");
    // One instance per class, made on first request and kept.
    TFrameworkObject& single = container.instanceOfClass(ComponentClass<TNamedStringList>());
    EXPECT_EQ(&container.instanceOfClass(ComponentClass<TNamedStringList>()), &single);
    // The comparison is exact, so the space after the full stop is part of the expected message.
    EXPECT_EQ(RaisedMessage([&] { container.instanceOfClass(ComponentClass<TObjectList>()); }),
              "EPicoUnknownComponentException: Component class \"TObjectList\" is not registered "
              "in this container. ");

    // Built by hand so that its maker throws. Registration does not call the maker, so the failure
    // appears at createByKey(), which wraps it and names the key "broken", not the class name.
    auto failing = TComponentClass{"TBroken", []() -> std::unique_ptr<TFrameworkObject> {
                                       throw std::runtime_error("no memory");
                                   },
                                   nullptr};
    container.registerClassByKey("broken", failing);
    EXPECT_EQ(RaisedMessage([&] { container.createByKey("broken"); }),
              "EPicoInstantiationException: Error while creating instance of class "
              "\"broken\"\r\n(std::runtime_error) no memory");
}

}  // namespace
}  // namespace playdex::testing
