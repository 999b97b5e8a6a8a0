// The template engine: substitutions, directives, blocks, includes, formatting and the cache.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/resources.h"
#include "framework/framework_test_support.h"
#include "framework/iterators.h"

namespace playdex::testing {
namespace {

// Holds values of the kinds the formatting test tells apart. TemplateTest publishes the members
// and puts an instance in the context as `thing`. Some share a number but not a type: due and
// amount are both 46000, early and ratio both 12.5, so only the type can make their output differ.
class TThing : public TFrameworkObject {
  public:
    std::string name = "<b>Bear</b> & \"co\"";
    int count = 3;
    // This is 2^53 + 1, which a double cannot hold: a formatter that went through double would
    // print 9007199254740992.
    std::int64_t big = 9007199254740993;
    bool flag = true;
    bool off = false;
    // A TDateTime counts days from 30/12/1899, so 46000 is 9 December 2025. A whole number has no
    // time part and prints as the date alone; the .5 below adds 12:00:00.
    TDateTime due = TDateTime(46000);
    TDateTime stamp = TDateTime(46000.5);
    TDateTime early = TDateTime(12.5);  // a date-time, however small
    double amount = 46000;              // a plain number, however large
    double ratio = 12.5;
};

// Three rows; the block reads the current one through ${rows.label}.
class TRows : public TIterator {
  public:
    std::vector<std::string> labels = {"one", "two", "three"};
    std::size_t at = 0;
    bool failFirst = false;
    void first() override {
        if (failFirst) throw std::runtime_error("no rows today");
        at = 0;
    }
    bool hasMoreItemsInList() override { return at < labels.size(); }
    void next() override { ++at; }
    std::string label() const { return at < labels.size() ? labels[at] : ""; }
};

// Puts a row value into the context, where the block reads it as plain $label; TRows on its own is
// read as ${rows.label}. The added exclamation mark tells the two routes apart in the output.
class TRowFeeder : public TViewFeeder {
  public:
    TRowFeeder(std::unique_ptr<TRows> rows, TContext* context)
        : TViewFeeder(std::move(rows), context) {}
    void feed() override { context()->put("label", static_cast<TRows&>(iterator()).label() + "!"); }
};

// Writes its text in brackets, as it stands.
class TEchoAction : public TViewlessAction {
  public:
    std::string text;
    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("text", &Self::text, true);
    }

  protected:
    // Assigns rather than appends, so whatever output held is dropped. The include tests still
    // expect the text before the directive, so the engine has to hand the action a string of its
    // own.
    void generate(std::string& output) override { output = "[" + text + "]"; }
};

// Renders the template "nest", which includes "nest" again while `level` is not 0.
class TNestAction : public TViewlessAction {
  public:
    explicit TNestAction(TTemplateEngine* engine = nullptr) : FEngine(engine) {}
    // Goes down by one per include and stops at 0. A negative start moves away from 0, which gives
    // the depth test its page without end.
    int level = 0;
    template <class Self>
    static void publishProperties(TPropertyBuilder<Self>& builder) {
        builder.Field("level", &Self::level, true);
    }

  protected:
    void generate(std::string& output) override {
        // A new context for each level keeps `more` from reaching level 0, where its absence is
        // what hides the include and ends the nesting.
        TContext context;
        context.put("level", std::to_string(level));
        context.put("down", std::to_string(level - 1));
        if (level != 0) context.put("more", "yes");
        FEngine->getTemplate("nest")->generate(context, output);
    }

  private:
    TTemplateEngine* FEngine;
};

class TemplateTest : public FrameworkTest {
  protected:
    TemplateTest() {
        // An earlier test in the same process may have registered the type already, so the lookup
        // comes first.
        if (!PropertyRegistry().Find<TThing>())
            PropertyRegistry()
                .Register<TThing>("TThing")
                .Field("name", &TThing::name)
                .Field("count", &TThing::count)
                .Field("big", &TThing::big)
                .Field("flag", &TThing::flag)
                .Field("off", &TThing::off)
                .Field("due", &TThing::due)
                .Field("stamp", &TThing::stamp)
                .Field("early", &TThing::early)
                .Field("amount", &TThing::amount)
                .Field("ratio", &TThing::ratio);
        if (!PropertyRegistry().Find<TRows>())
            PropertyRegistry().Register<TRows>("TRows").Property("label", &TRows::label);
        registry().registerAction<TEchoAction>("echo");
        PublishActionProperties<TNestAction>();
        // The factory lambda outlives this constructor, so it copies the engine's address;
        // capturing the local variable by reference would leave it dangling.
        TTemplateEngine* engine = &framework.templateEngine();
        registry().registerAction("nest", ComponentClass<TNestAction>([engine] {
                                      return std::make_unique<TNestAction>(engine);
                                  }));
        // Each level writes one opening bracket and its number, then includes the next level
        // inside a block that shows only while `more` is set. Level 0 renders as "(0\n)"; level 1
        // holds that text inside its span.
        templates->texts["nest"] =
            "($level\n#<span id=\"more\">\n#include nest?level=$down\n</span>)";
        context.putObject("thing", std::make_unique<TThing>());
        // putObject takes ownership through the unique_ptr, while putShared gets a plain address
        // and the values stay with the registry. That is why imagePath, set after this call, is
        // still visible through `app`.
        context.putShared("app", &registry().applicationValues());
        registry().setApplicationValue("imagePath", "/images/");
    }
    std::string Render(const std::string& text) { return FrameworkTest::Render(text, context); }

    TContext context;
};

// Digits may continue a name but not start one: $item2 is looked up whole, $9 stays as written. An
// unknown name becomes empty text. In "$$a" the first dollar sign starts no name and is kept, the
// second begins $a.
TEST_F(TemplateTest, NamesAreReplacedByTheirContextValues) {
    context.put("stockItem", "B12");
    context.put("a", "A");
    context.put("b", "B");
    context.put("item2", "second");
    const std::pair<const char*, const char*> cases[] = {
        {"Toy $stockItem.", "Toy B12."},
        {"[$nothing]", "[]"},
        {"$a$b", "A$b"},  // the character after a name is not looked at
        {"$a $b", "A B"},
        {"$item2!", "second!"},
        {"$ 5 and $9 and $", "$ 5 and $9 and $"},
        {"cost: $$a", "cost: $A"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Render(text), expected) << text;
}

// The plain forms escape angle brackets, ampersands and double quotes, in text and in attribute
// values alike. The form with an exclamation mark writes the value untouched, so it suits markup
// the program made itself, not typed text.
TEST_F(TemplateTest, ValuesAreEscapedUnlessWrittenRaw) {
    context.put("typed", "<script>alert(\"x\")</script> & more");
    context.put("rows", "<tr><td>made by the program</td></tr>");
    EXPECT_EQ(Render("<p title=\"$typed\">$typed</p>"),
              "<p title=\"&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; more\">"
              "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; more</p>");
    EXPECT_EQ(Render("<table>$!rows</table>"),
              "<table><tr><td>made by the program</td></tr></table>");
    EXPECT_EQ(Render("${thing.name}|$!{thing.name}"),
              "&lt;b&gt;Bear&lt;/b&gt; &amp; &quot;co&quot;|<b>Bear</b> & \"co\"");
    EXPECT_EQ(Render("$!"), "$!");
    EXPECT_EQ(Render("$! x"), "$! x");
}

// The type decides the format: dates are day first, floating point numbers get two decimals and
// integers are printed in full. So 12.5 gives 11/01/1900 12:00:00 as a TDateTime and 12.50 as a
// double.
TEST_F(TemplateTest, PropertiesAreFormattedByTheirKind) {
    const std::pair<const char*, const char*> cases[] = {
        {"count", "3"},
        {"big", "9007199254740993"},
        {"flag", "True"},
        {"off", "False"},
        {"due", "09/12/2025"},
        {"stamp", "09/12/2025 12:00:00"},
        {"early", "11/01/1900 12:00:00"},
        {"amount", "46000.00"},
        {"ratio", "12.50"},
    };
    for (const auto& [property, expected] : cases)
        EXPECT_EQ(Render("${thing." + std::string(property) + "}"), expected) << property;
    // An application value that was never set comes out as empty text, unlike an unknown property
    // of TThing, which leaves a comment in the page.
    EXPECT_EQ(Render("<img src=\"${app.imagePath}logo.png\">${app.none}"),
              "<img src=\"/images/logo.png\">");
}

// A failed field read is reported in an HTML comment and the rest of the page is still written.
// The messages tell the causes apart: the object lacks the property, the context lacks the name,
// or the name holds text and has no object behind it. In a block condition the same missing name
// fails the page.
TEST_F(TemplateTest, AFieldThatCannotBeReadBecomesAComment) {
    context.put("plain", "text");
    EXPECT_EQ(Render("a${thing.nothing}b"),
              "a<!-- object TThing does not have published property nothing -->b");
    EXPECT_EQ(Render("${gone.name}"),
              "<!-- cannot get field gone.name: EObjectNotFoundInContextException: Name : "
              "\"gone\" -->");
    EXPECT_EQ(Render("${plain.name}"),
              "<!-- cannot get field plain.name: ETemplateException: Object is nil -->");
    EXPECT_EQ(Render("x ${thing.count"), "x 3");  // an unclosed brace runs to the end
}

TEST_F(TemplateTest, OnlyAHashAtTheStartOfALineIsADirective) {
    // After a line break, up to 127 blanks or tabs may stand before the hash, and they are copied
    // to the output; with 128 the hash is plain text. The reported directive ends before its line
    // break. Double hyphens in it are split, so "#a--b" shows as "#a- -b" and cannot close the
    // comment early.
    const std::pair<std::string, std::string> cases[] = {
        {"td { color: #ff0000; }", "td { color: #ff0000; }"},
        {"#menu {", "<!-- Unknown directive to template engine: #menu { -->"},
        {"a\n#menu { x }\nb", "a\n<!-- Unknown directive to template engine: #menu { x } -->\nb"},
        {"a\r\n \t#if img\r\nb",
         "a\r\n \t<!-- Unknown directive to template engine: #if img -->\r\nb"},
        {"\n#first", "\n#first"},  // the text's first character never counts as a line break
        {"  #indented", "  #indented"},
        {"a\n" + std::string(127, ' ') + "#x",
         "a\n" + std::string(127, ' ') + "<!-- Unknown directive to template engine: #x -->"},
        {"a\n" + std::string(128, ' ') + "#x", "a\n" + std::string(128, ' ') + "#x"},
        {"#a--b-->", "<!-- Unknown directive to template engine: #a- -b- -> -->"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Render(text), expected) << text;
}

// The tag's id names the condition. When it holds, the block comes out without its hash; when it
// does not, everything from the hash through the end tag goes and the line break after it stays.
TEST_F(TemplateTest, ConditionalBlocksShowOrHideUpToTheirEndTag) {
    const std::string block =
        "#<div id=\"undo\" class=\"undo\">\n<a href=\"undo\">Undo</a></div>\nafter";
    const std::string shown =
        "<div id=\"undo\" class=\"undo\">\n<a href=\"undo\">Undo</a></div>\nafter";
    struct Case {
        const char* value;  // null: no such name
        bool visible;
    };
    // A missing name, empty text and lower-case "false" hide the block. The comparison minds the
    // case, and "0" is ordinary text, so both "False" and "0" show it.
    const Case cases[] = {{nullptr, false}, {"", false},   {"false", false},
                          {"False", true},  {"yes", true}, {"0", true}};
    for (const auto& c : cases) {
        TContext own;
        if (c.value) own.put("undo", c.value);
        EXPECT_EQ(FrameworkTest::Render(block, own), c.visible ? shown : "\nafter")
            << (c.value ? c.value : "(none)");
        std::string negated = block;
        // The first "undo" in the text is the one in the id, so this negates the condition and
        // leaves class and href alone.
        negated.replace(negated.find("undo"), 4, "!undo");
        EXPECT_EQ(FrameworkTest::Render(negated, own).find("Undo") != std::string::npos,
                  !c.visible);
    }
    // An entry holding an object reads as its class name, so it counts as true.
    EXPECT_EQ(Render("#<span id=\"thing\">\nyes</span>"), "<span id=\"thing\">\nyes</span>");
    // A property condition follows the boolean itself. Its printed form would be "False", which
    // the table above counts as true, yet the ${thing.off} block is hidden. The id is written as
    // it stands, without substitution.
    EXPECT_EQ(
        Render("#<span id=\"${thing.flag}\">\non</span>\n#<span id=\"${thing.off}\">\noff</span>!"),
        "<span id=\"${thing.flag}\">\non</span>\n!");
    EXPECT_EQ(Render("#<span id=\"!${thing.off}\">\nshown</span>"),
              "<span id=\"!${thing.off}\">\nshown</span>");
    // The end tag is looked for after the directive line, so blocks of one tag cannot nest.
    EXPECT_EQ(Render("#<div id=\"thing\">\n<div>inner</div>\nouter</div>"),
              "<div id=\"thing\">\n<div>inner</div>\nouter</div>");
    EXPECT_EQ(Render("#<div id=\"none\">\n<div>inner</div>\nouter</div>"), "\nouter</div>");
    // With an empty id there is nothing to test: a comment takes the place of the hash and the
    // rest is written as ordinary text.
    EXPECT_EQ(
        Render("#<div id=\"\">\nbody</div>"),
        "<!-- templateEngine: empty #<div id=\" statement ignored --><div id=\"\">\nbody</div>");
}

// These templates raise an exception instead of leaving a comment in the page. Positions count
// characters from 1, so in "ab\n#" the hash is at 4. An unclosed div or span is reported as a
// condition, an unclosed tr or #foreach as a list. Where one exception wraps another, the inner
// one follows after \r\n.
TEST_F(TemplateTest, BrokenBlocksFailThePage) {
    // The first #foreach syntax case lacks both brackets and reports the opening one, so that is
    // checked first. The next four lack the closing bracket, the word "in", the item's dollar sign
    // and the list's dollar sign.
    const std::pair<std::string, std::string> cases[] = {
        {"ab\n#<div id=\"x\">\nno end", "EUnterminatedIfException: If starts at position 4"},
        {"#<span id=\"x\">\n</div>", "EUnterminatedIfException: If starts at position 1"},
        {"ab\n#<tr id=\"rows\">\n<td>",
         "EUnterminatedIteratorException: Iterator starts at position 4"},
        {"#foreach($a in $b)\nbody",
         "EUnterminatedIteratorException: Iterator starts at position 1"},
        {"#<div id=\"${gone.x}\">\n</div>", "EObjectNotFoundInContextException: Name : \"gone\""},
        {"#foreach $x in $y\n#endfor",
         "EIteratorSyntaxException: #foreach $x in $y\r\n(ETemplateException) ETemplateException: "
         "No leading \"(\" in "
         "\"$x in $y\""},
        {"#foreach($x in $y\n#endfor",
         "EIteratorSyntaxException: #foreach($x in $y\r\n(ETemplateException) ETemplateException: "
         "No trailing \"(\" "
         "in \"($x in $y\""},
        {"#foreach($x $y)\n#endfor",
         "EIteratorSyntaxException: #foreach($x $y)\r\n(ETemplateException) ETemplateException: "
         "Missing \" in \" -> "
         "\"($x $y)\""},
        {"#foreach(x in $y)\n#endfor",
         "EIteratorSyntaxException: #foreach(x in $y)\r\n(ETemplateException) ETemplateException: "
         "Item missing $ in "
         "\"x\""},
        {"#foreach($x in y)\n#endfor",
         "EIteratorSyntaxException: #foreach($x in y)\r\n(ETemplateException) ETemplateException: "
         "List missing $ in "
         "\"y\""},
        {"#foreach($x in $absent)\n#endfor",
         "EObjectIsNotAnIteratorException: absent\r\n(EObjectNotFoundInContextException) "
         "EObjectNotFoundInContextException: Name : "
         "\"absent\""},
        {"#foreach($x in $plain)\n#endfor", "EObjectIsNotAnIteratorException: Object is nil"},
        {"#foreach($x in $picture)\n#endfor", "EObjectIsNotAnIteratorException: TMemoryStream"},
    };
    context.put("plain", "text");
    context.putObject("picture", std::make_unique<TMemoryStream>());
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(RaisedMessage([&] { Render(text); }), expected) << text;
}

// A named list gives two values per pass: $cat is the name and $catValue the text stored with it.
// The body keeps the line break after the directive and the one before #endfor, hence the blank
// lines between links. After the loop foreachCount holds the number of passes.
TEST_F(TemplateTest, AForeachOverANamedListSetsTheItemAndItsValue) {
    auto cats = std::make_unique<TNamedStringList>();
    cats->add("ABC", "150.000%");
    cats->add("D<E", "200.000%");
    context.putObject("categories", std::move(cats));
    std::string page = Render(
        "<p>\n#foreach($cat in $categories)\n<a href=\"toys://$cat\" style=\"font-size: "
        "$catValue\">$cat</a>\n#endfor\n</p>$foreachCount");
    EXPECT_EQ(page,
              "<p>\n\n<a href=\"toys://ABC\" style=\"font-size: 150.000%\">ABC</a>\n"
              "\n<a href=\"toys://D&lt;E\" style=\"font-size: 200.000%\">D&lt;E</a>\n"
              "\n</p>2");
    EXPECT_EQ(context.getValue("cat"), "D<E");  // block values stay in the context
}

// Each kind of list offers its row differently: a string list as $li, an object list as item, an
// iterator under its own context name, a feeder through the values it puts. A tr block writes its
// row tags again in every pass, without the id; the ul and #foreach blocks write only their body.
TEST_F(TemplateTest, EachKindOfListRepeatsTheBlock) {
    context.putObject("lines", std::make_unique<TStringList>(std::vector<std::string>{"x", "y"}));
    auto things = std::make_unique<TObjectList>();
    things->add(std::make_unique<TThing>());
    things->add(std::make_unique<TThing>());
    static_cast<TThing*>(things->at(1))->count = 9;
    context.putObject("things", std::move(things));
    context.putObject("rows", std::make_unique<TRows>());
    context.putObject("fed", std::make_unique<TRowFeeder>(std::make_unique<TRows>(), &context));
    const std::pair<const char*, const char*> cases[] = {
        {"#<ul id=\"lines\">\n<li>$li</li></ul>|$foreachCount", "\n<li>x</li>\n<li>y</li>|2"},
        {"#<tr id=\"things\">\n<td>${item.count}</td></tr>",
         "<tr>\n<td>3</td></tr><tr>\n<td>9</td></tr>"},
        {"#<tr id=\"rows\">\n<td>${rows.label}</td></tr>!",
         "<tr>\n<td>one</td></tr><tr>\n<td>two</td></tr><tr>\n<td>three</td></tr>!"},
        {"#foreach($r in $fed)\n$label\n#endfor", "\none!\n\ntwo!\n\nthree!\n"},
        {"#foreach($r in $fed)\n#<ul id=\"lines\">\n$label-$li</ul>\n#endfor",
         "\n\none!-x\none!-y\n\n\ntwo!-x\ntwo!-y\n\n\nthree!-x\nthree!-y\n"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Render(text), expected) << text;
    // The last case ran a list of two inside a list of three. Each inner list left a 2 here, so
    // the 3 shows that the outer list stores its count after its passes.
    EXPECT_EQ(context.getValue("foreachCount"), "3");
}

// An exception from the list's own first() is wrapped: the engine's exception leads, and the
// original class and message follow, so the cause is not lost.
TEST_F(TemplateTest, AnIteratorThatCannotStartFailsThePage) {
    auto rows = std::make_unique<TRows>();
    rows->failFirst = true;
    context.putObject("rows", std::move(rows));
    EXPECT_EQ(RaisedMessage([&] { Render("#<tr id=\"rows\">\n</tr>"); }),
              "EIteratorInTemplateException: first() failed\r\n(std::runtime_error) no rows today");
}

// Placeholders in an include address are encoded before the address is split. Unencoded, "Tom &
// Jerry=friends" would break at the ampersand and the action would receive just "Tom "; encoded,
// the whole value arrives.
TEST_F(TemplateTest, IncludesRunTheirActionWithEncodedPlaceholders) {
    context.put("value", "Tom & Jerry=friends");
    context.put("n", "17");
    EXPECT_EQ(Render("<p>\n#include echo?text=$value\n</p>"), "<p>\n[Tom & Jerry=friends]\n</p>");
    // In page text $n2 would be looked up as one name; here it is $n, which is 17, followed by the
    // character 2.
    EXPECT_EQ(Render("#include echo?text=$n2\n"), "[172]\n");  // digits end a placeholder
    EXPECT_EQ(Render("#include   \nx"), "<!-- empty #include statement ignored -->\nx");
    std::string message = RaisedMessage([&] { Render("#include nothing?x=1"); });
    EXPECT_TRUE(Has(message,
                    "ETemplateIncludeException: Cannot include url \"nothing?x=1\" into "
                    "template \"t"))
        << message;
    EXPECT_TRUE(Has(message, "There is no Action object registered for action")) << message;

    TNullIncludeDispatcher none;
    std::string text = "a\n#include page?name=css\nb";
    std::string output;
    TParsedTemplate(&text, "plain", &none).generate(context, output);
    EXPECT_EQ(output,
              "a\n!!! TNullIncludeDispatcher cannot supply data for action page?name=css "
              "!!!\nb");
}

TEST_F(TemplateTest, IncludesNestUpToTheirDepthLimit) {
    // The nest template writes one opening bracket per level and the refusal message has none, so
    // counting brackets counts the levels written.
    auto count = [](const std::string& text, char c) {
        return std::count(text.begin(), text.end(), c);
    };
    // Eight levels deep (levels 7 down to 0) are all written.
    std::string eight = Render("#include nest?level=7\n");
    EXPECT_EQ(count(eight, '('), 8) << eight;
    EXPECT_FALSE(Has(eight, "errorBox"));
    // A page that includes itself without end stops with a message at the ninth level.
    TLogCapture log;
    // Levels -1 to -8 use up the eight allowed; the include of -9 is the ninth and the message
    // takes its place.
    std::string endless = Render("#include nest?level=-1\n");
    EXPECT_EQ(count(endless, '('), 8) << endless;
    EXPECT_TRUE(Has(endless,
                    "<p class=\"errorBox\">Cannot include &quot;nest?level=-9&quot;: "
                    "pages may include each other at most 8 deep</p>"))
        << endless;
    EXPECT_TRUE(log.Has(LevelWarn, "pages may include each other at most 8 deep"));
    // The limit counts depth, not includes: the next page starts afresh.
    EXPECT_FALSE(Has(Render("#include nest?level=2\n"), "errorBox"));
}

// The three spellings lead to one kept template, so loads stays at 1. generate() adds to the end
// of output, which is why the greetings run together and why the string is cleared before the last
// check.
TEST_F(TemplateTest, TemplatesAreReadOnceAndFoundInAnyCase) {
    templates->texts["Page"] = "hello $who";
    context.put("who", "you");
    std::string output;
    framework.templateEngine().getTemplate("Page")->generate(context, output);
    framework.templateEngine().getTemplate("PAGE")->generate(context, output);
    framework.templateEngine().getTemplate("page")->generate(context, output);
    EXPECT_EQ(output, "hello youhello youhello you");
    EXPECT_EQ(templates->loads, 1);
    templates->texts["Page"] = "changed";  // a kept text is never read again
    output.clear();
    framework.templateEngine().getTemplate("Page")->generate(context, output);
    EXPECT_EQ(output, "hello you");

    EXPECT_EQ(RaisedMessage([&] { framework.templateEngine().getTemplate("nope"); }),
              "ETemplateNotFoundException: TemplateName: \"nope\"\r\n"
              "(ETemplateNotFoundException) ETemplateNotFoundException: No text for nope");
}

// Names are compared without regard to case, so WELCOME clashes with Welcome and the first object
// stays. Looking up an absent name raises an exception instead of returning null.
TEST(TemplateCacheTest, NamesAreKeptOnceEach) {
    TNamedObjectList<std::string> cache;
    cache.add("Welcome", std::make_unique<std::string>("a"));
    EXPECT_EQ(RaisedMessage([&] { cache.add("WELCOME", std::make_unique<std::string>("b")); }),
              "ENamedObjectListException: Cannot add duplicated named object to list");
    EXPECT_EQ(cache.find("welcome"), "a");
    EXPECT_EQ(RaisedMessage([&] { cache.find("summary"); }),
              "EObjectNotFoundException: Object name: \"summary\"");
}

TEST(TemplateCacheTest, TheResourceFactoryReadsTheProgramsTemplates) {
    TNullIncludeDispatcher none;
    TResourceTemplateFactory factory(&none);
    // The resource name is HTML_ plus the template name in capitals, as the message below shows
    // for "nothing". The template keeps the spelling it was asked for, while the cache lookup
    // ignores case.
    auto page = factory.getTemplate("errorReport");
    EXPECT_EQ(page->name(), "errorReport");
    EXPECT_TRUE(factory.isCached("ERRORREPORT"));
    EXPECT_EQ(RaisedMessage([&] { factory.getTemplate("nothing"); }),
              "ETemplateNotFoundException: TemplateName: \"nothing\"\r\n"
              "(ETemplateNotFoundException) ETemplateNotFoundException: Cannot find template "
              "\"nothing\" as resource named "
              "\"HTML_NOTHING\"");
    // Both pointers are null here and the text is the one reported, so it is checked before the
    // dispatcher. With a text given, even an empty one, the missing dispatcher is reported.
    EXPECT_EQ(RaisedMessage([] { TParsedTemplate(nullptr, "x", nullptr); }),
              "ETemplateCreationException: Cannot read a template from a nil stream");
    std::string text;
    EXPECT_EQ(RaisedMessage([&] { TParsedTemplate(&text, "x", nullptr); }),
              "EAssertionFailed: Missing TIncludeDispatcher");
}

TEST(TemplateCacheTest, EveryTemplateOfTheProgramIsListed) {
    for (const auto& resource : EmbeddedResources()) {
        // Other resources, such as the style sheet, are not page templates and need no entry in
        // the list.
        if (resource.name.rfind("HTML_", 0) != 0) continue;
        bool listed =
            std::any_of(PageTemplates().begin(), PageTemplates().end(),
                        [&](const TPageTemplate& t) { return resource.name == t.resource; });
        EXPECT_TRUE(listed) << resource.name;
    }
}

// The view reads templateName from the context when make() runs, not when it is created. The same
// view therefore fails first, with an empty name, and succeeds once the name is put.
TEST_F(TemplateTest, ATemplateViewNeedsItsTemplateName) {
    TTemplateView view(&framework.templateEngine());
    view.setContext(&context);
    view.start();
    std::string message = RaisedMessage([&] { view.make(); });
    EXPECT_TRUE(Has(message, "EGenerateViewFromTemplateException: Cannot find template \"\""))
        << message;
    TTemplateView orphan;
    EXPECT_EQ(RaisedMessage([&] { orphan.make(); }),
              "EAssertionFailed: TTemplateView does not have a templateEngine instance");
    templates->texts["card"] = "<h1>${thing.count}</h1>";
    context.put("templateName", "card");
    view.make();
    EXPECT_EQ(view.getStream(), "<h1>3</h1>");
    view.stop();
}

}  // namespace
}  // namespace playdex::testing
