/*
 * Expands page templates by copying plain text and replacing "#" directive lines and "$"
 * placeholders with values from the context. TTemplateView::make gets a parsed template by name,
 * and its generate starts a TTemplateRun that walks the text once from front to back, appending to
 * the output. A loop body is run as a template of its own for each item, sharing the context and
 * output of the outer run. Included addresses go to a TIncludeDispatcher, whose text is added as
 * it comes. Text, dispatcher and context are borrowed, so their owners must outlive the run.
 */
#include "framework/template_engine.h"

#include <charconv>
#include <cmath>

#include "base/date_time.h"
#include "base/logging.h"
#include "base/property_registry.h"
#include "base/resources.h"
#include "base/text.h"
#include "framework/context.h"
#include "framework/iterators.h"
#include "html/html_text.h"

namespace playdex {

// ---- include dispatchers

std::string TNullIncludeDispatcher::include(const std::string& url) {
    // Returns a visible marker instead of throwing, so a template with an include still renders to
    // its end.
    return "!!! TNullIncludeDispatcher cannot supply data for action " + url + " !!!";
}

// The parts are chained by address: the dispatcher works on the framework, and the framework
// delivers to the receiver.
TIncludeActionDispatcher::TIncludeActionDispatcher(TFrameworkRegistry& registry)
    : FFramework(&FReceiver, registry), FDispatcher(&FFramework, registry) {}

std::string TIncludeActionDispatcher::include(const std::string& url) {
    // Stops pages that include each other in a circle. The message is returned as page text, not
    // thrown, so the outer page is still completed.
    if (FDepth >= MaxIncludeDepth) {
        std::string message = "Cannot include \"" + url +
                              "\": pages may include each other at most " +
                              std::to_string(MaxIncludeDepth) + " deep";
        FrameworkLogger().warn(message);
        return "<p class=\"errorBox\">" + HTMLEscape(message) + "</p>";
    }
    // Lowers the count again on every way out. Without it, an exception from dispatchURL would use
    // up one level for good.
    struct TDepth {
        int& depth;
        explicit TDepth(int& d) : depth(d) { ++depth; }
        ~TDepth() { --depth; }
    } depth(FDepth);
    // One receiver serves successive includes, so it is emptied before the next page is
    // dispatched.
    FReceiver.clear();
    FDispatcher.dispatchURL(url);
    return FReceiver.received();
}

// ---- formatting

std::string HTMLComment(const std::string& text) {
    // A "--" could end the comment early. The search resumes at the same place because a
    // replacement can leave a new pair behind: "---" becomes "- --" and then "- - -".
    std::string safe = text;
    for (auto at = safe.find("--"); at != std::string::npos; at = safe.find("--", at))
        safe.replace(at, 2, "- -");
    if (!safe.empty() && safe.back() == '-') safe += ' ';
    return "<!-- " + safe + " -->";
}

namespace {

// std::to_chars writes a "." whatever the locale. A number whose text does not fit the 64
// characters, such as 1e70, comes out as "0.00".
std::string TwoDecimals(double value) {
    char buffer[64];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return error == std::errc() ? std::string(buffer, end) : std::string("0.00");
}

// A value at exactly midnight is shown as a date alone. Milliseconds count in that test but are
// not printed, so half a second past midnight shows "00:00:00".
std::string DateTimeText(TDateTime value) {
    std::string text = ShortDate(value);
    int hour = 0, minute = 0, second = 0, msec = 0;
    DecodeTime(value, hour, minute, second, msec);
    if (hour || minute || second || msec) text += " " + FormatDateTime("hh:nn:ss", value);
    return text;
}

// Plain ASCII ranges, so neither the locale nor the signedness of char affects where a placeholder
// name ends.
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsLetterOrDigit(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9');
}

}  // namespace

// On true text holds the value, unescaped; on false comment holds a finished HTML comment and text
// is untouched. A property of an unsupported kind raises an exception instead.
bool FormatObjectProperty(const TFrameworkObject& object, const std::string& property,
                          std::string& text, std::string& comment) {
    // For a string list the property name is a key into the list, and the registry is not asked.
    if (const auto* list = dynamic_cast<const TStringList*>(&object)) {
        text = list->value(property);
        return true;
    }
    const TClassProperties* properties = PropertyRegistry().Find(std::type_index(typeid(object)));
    const TPropertyInfo* info = properties ? properties->Find(property) : nullptr;
    if (!info || !info->get) {
        comment = HTMLComment("object " + object.className() +
                              " does not have published property " + property);
        return false;
    }
    TPropertyValue value = info->get(dynamic_cast<const void*>(&object));
    switch (info->kind) {
        case TPropertyKind::Integer:
            text = std::to_string(std::get<int>(value));
            break;
        case TPropertyKind::Int64:
            text = std::to_string(std::get<std::int64_t>(value));
            break;
        case TPropertyKind::Boolean:
            // TTemplateRun::conditional compares with exactly "True", so this spelling must not
            // change on its own.
            text = std::get<bool>(value) ? "True" : "False";
            break;
        case TPropertyKind::String:
            text = std::get<std::string>(value);
            break;
        // The kind says whether a number is a date, never the size of the number.
        case TPropertyKind::DateTime:
            text = DateTimeText(std::get<TDateTime>(value));
            break;
        case TPropertyKind::Float:
            text = TwoDecimals(std::get<double>(value));
            break;
        default:
            throw EFieldTypeNotSupported("Field type not supported: " +
                                         PropertyKindName(info->kind));
    }
    return true;
}

// ---- the parser

namespace {

// One run of one template over its text.
class TTemplateRun {
  public:
    // blockBody tells atLineStart that the text begins with the line break of a directive line.
    // The other arguments are kept as references.
    TTemplateRun(const std::string& text, const std::string& name, TIncludeDispatcher& include,
                 TContext& context, std::string& output, bool blockBody)
        : FText(text),
          FName(name),
          FInclude(include),
          FContext(context),
          FOutput(output),
          FBlockBody(blockBody) {}

    void run();

  private:
    bool atLineStart(std::size_t at) const;
    void flush(std::size_t upTo);
    // Moves both positions, so whatever lies between is dropped from the output. Literal text
    // before it must have been flushed already.
    void skipTo(std::size_t at) { FPos = FPending = at; }
    void directive();
    void include(const std::string& line);
    void conditional(const std::string& line, const std::string& endTag);
    void repeat(const std::string& line, const std::string& endMarker, const std::string& listName,
                const std::string& itemName);
    void foreachBlock(const std::string& line);
    void objectSubstitution(std::size_t start, bool raw);
    void nameSubstitution(std::size_t start, bool raw);
    void write(const std::string& value, bool raw) { FOutput += raw ? value : HTMLEscape(value); }
    // Counts from 1, for error messages.
    std::string position() const { return std::to_string(FPos + 1); }
    std::string idOf(const std::string& line) const;

    const std::string& FText;
    const std::string& FName;
    TIncludeDispatcher& FInclude;
    TContext& FContext;
    std::string& FOutput;
    bool FBlockBody;
    // The scan position. Text from FPending up to here is literal and not yet written, so FPending
    // never runs ahead of FPos.
    std::size_t FPos = 0;
    std::size_t FPending = 0;
    // The end of the current directive line, at its line break or at the end of the text.
    // directive sets it before calling a handler, and the handlers rely on it.
    std::size_t FLineEnd = 0;
};

// Each handler must move FPos forward before it returns, or the loop would meet the same character
// again. Literal text is only passed over here and written in one piece by flush.
void TTemplateRun::run() {
    const std::size_t length = FText.size();
    while (FPos < length) {
        char c = FText[FPos];
        // The flush also writes the blanks that indent the directive.
        if (c == '#' && atLineStart(FPos)) {
            flush(FPos);
            directive();
            continue;
        }
        if (c == '$' && FPos + 1 < length) {
            std::size_t at = FPos + 1;
            bool raw = false;
            // "$!" asks for the value without HTML escaping. It counts only before "{" or a
            // letter, so "$!5" stays literal text.
            if (FText[at] == '!' && at + 1 < length &&
                (FText[at + 1] == '{' || IsLetter(FText[at + 1]))) {
                raw = true;
                ++at;
            }
            if (FText[at] == '{') {
                flush(FPos);
                objectSubstitution(at + 1, raw);
                continue;
            }
            if (IsLetter(FText[at])) {
                flush(FPos);
                nameSubstitution(at, raw);
                continue;
            }
        }
        ++FPos;
    }
    // Writes the literal text behind the last directive or placeholder.
    flush(length);
}

// Accepts "#" at the very start of the text, or after a line break with nothing but blanks and
// tabs between. An indented "#" on the first line of a text is not a directive.
bool TTemplateRun::atLineStart(std::size_t at) const {
    if (at == 0) return true;
    std::size_t k = at;
    while (k > 0 && (FText[k - 1] == ' ' || FText[k - 1] == '\t')) --k;
    if (k == 0) return false;
    // k - 1 is the candidate line break. The text's first character never counts as one, except
    // in a block, whose first character is the line break of the block's own directive line.
    std::size_t lineBreak = k - 1;
    if (lineBreak == 0 && !FBlockBody) return false;
    char before = FText[lineBreak];
    // The distance includes the line break, so at most 127 blanks or tabs may precede the "#".
    return (before == '\r' || before == '\n') && at - lineBreak <= 128;
}

void TTemplateRun::flush(std::size_t upTo) {
    if (upTo > FPending) FOutput.append(FText, FPending, upTo - FPending);
    FPending = upTo;
}

std::string TTemplateRun::idOf(const std::string& line) const {
    auto start = line.find(" id=\"");
    if (start == std::string::npos)
        throw EIteratorSyntaxException("Cannot find [ id=\"] in iterator " + line);
    // Five is the length of the searched text, which puts start just behind the opening quote: <tr
    // id="loans"> gives loans. Without a closing quote the rest of the line is taken.
    start += 5;
    auto end = line.find('"', start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void TTemplateRun::directive() {
    FLineEnd = FText.find_first_of("\r\n", FPos);
    if (FLineEnd == std::string::npos) FLineEnd = FText.size();
    // The line excludes its break, which remains in the text and is later copied as literal text
    // or becomes the start of a loop body.
    const std::string line = FText.substr(FPos, FLineEnd - FPos);
    // rfind from position 0 can match only there, which makes it a prefix test.
    auto begins = [&](const char* prefix) { return line.rfind(prefix, 0) == 0; };
    if (begins("#foreach"))
        foreachBlock(line);
    else if (begins("#include"))
        include(line);
    else if (begins("#<div id=\""))
        conditional(line, "</div>");
    else if (begins("#<span id=\""))
        conditional(line, "</span>");
    else if (begins("#<ul id=\""))
        repeat(line, "</ul>", idOf(line), "li");
    else if (begins("#<tr id=\""))
        repeat(line, "</tr>", idOf(line), "item");
    else {
        // An unknown directive is shown as a comment in the page and does not stop the run.
        FOutput += HTMLComment("Unknown directive to template engine: " + line);
        skipTo(FLineEnd);
    }
}

void TTemplateRun::include(const std::string& line) {
    // Done first, so the line is consumed on every way out, including the early return for an
    // empty address.
    skipTo(FLineEnd);
    std::string written = Trim(line.substr(8));
    if (written.empty()) {
        FOutput += HTMLComment("empty #include statement ignored");
        return;
    }
    // $name placeholders (letters only) take the context's values, encoded for an address.
    std::string url;
    // Digits end a name here, unlike in nameSubstitution: "$item1" looks up "item" and keeps the
    // "1". Setting i to end - 1 lets the loop's own increment land on the character after the
    // name.
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (written[i] == '$' && i + 1 < written.size() && IsLetter(written[i + 1])) {
            std::size_t end = i + 1;
            while (end < written.size() && IsLetter(written[end])) ++end;
            url += PercentEncode(FContext.getValue(written.substr(i + 1, end - i - 1)));
            i = end - 1;
        } else {
            url += written[i];
        }
    }
    try {
        // The included text is already HTML and is added without escaping. Its own "$" and "#" are
        // not processed by this run.
        FOutput += FInclude.include(url);
    } catch (...) {
        throw ETemplateIncludeException(
            "Cannot include url \"" + url + "\" into template \"" + FName + "\"",
            std::current_exception());
    }
}

void TTemplateRun::conditional(const std::string& line, const std::string& endTag) {
    std::string id = idOf(line);
    if (id.empty()) {
        // Without an id there is no condition, so the tag is written without its "#" and the
        // content after it is always shown.
        FOutput += "<!-- templateEngine: empty #<div id=\" statement ignored -->";
        FOutput += line.substr(1);
        skipTo(FLineEnd);
        return;
    }
    // The nearest end tag closes the block, so the block must not contain another element with the
    // same tag. It is required even when the condition holds.
    auto end = FText.find(endTag, FLineEnd);
    if (end == std::string::npos)
        throw EUnterminatedIfException("If starts at position " + position());
    bool negate = id.front() == '!';
    if (negate) id.erase(0, 1);
    bool holds = false;
    if (!id.empty() && id.front() == '$') {
        auto dot = id.find('.');
        // For "${loan.open}" the dot is at 6 and the length is 12, so the lines below take 4
        // characters from position 2, "loan", and 4 from position 7, "open". The length test comes
        // first and covers the access to id[1].
        if (id.size() < 4 || id[1] != '{' || id.back() != '}' || dot == std::string::npos)
            throw ETemplateException("A condition on an object must read ${object.property}: " +
                                     id);
        std::string objectName = id.substr(2, dot - 2);
        std::string property = id.substr(dot + 1, id.size() - dot - 2);
        TFrameworkObject* object = FContext.getObject(objectName);
        if (!object) throw ETemplateException("Object is nil: " + objectName);
        std::string text, comment;
        // A property the object does not have counts as not true; its comment is dropped, and with
        // a "!" the block is shown.
        holds = FormatObjectProperty(*object, property, text, comment) && text == "True";
    } else {
        std::string value = FContext.getValue(id);
        // Only an empty value and exactly "false" count as false; "0" and "False" make the
        // condition hold.
        holds = !value.empty() && value != "false";
    }
    // When the block is shown, only its opening line is written, without the "#". The scan
    // continues inside it, so nested directives and placeholders work and the end tag is copied as
    // ordinary text.
    if (holds != negate) {
        FOutput += line.substr(1);
        skipTo(FLineEnd);
    } else {
        skipTo(end + endTag.size());
    }
}

// From "#foreach ($loan in $loans)" comes the item name "loan" and the list name "loans". Syntax
// errors are wrapped in one exception type that carries the whole line.
void TTemplateRun::foreachBlock(const std::string& line) {
    std::string itemName, listName;
    try {
        std::string trimmed = Trim(line);
        if (trimmed.rfind("#foreach", 0) != 0)
            throw ETemplateException("No starting \"#foreach\" in \"" + trimmed + "\"");
        std::string rest = Trim(trimmed.substr(8));
        if (rest.empty() || rest.front() != '(')
            throw ETemplateException("No leading \"(\" in \"" + rest + "\"");
        if (rest.back() != ')') throw ETemplateException("No trailing \"(\" in \"" + rest + "\"");
        // The first character is "(" and the last is ")", so there are at least two and size() - 2
        // cannot wrap around.
        std::string inside = rest.substr(1, rest.size() - 2);
        auto in = inside.find(" in ");
        if (in == std::string::npos)
            throw ETemplateException("Missing \" in \" -> \"" + rest + "\"");
        std::string item = Trim(inside.substr(0, in));
        if (item.empty() || item.front() != '$')
            throw ETemplateException("Item missing $ in \"" + item + "\"");
        std::string list = Trim(inside.substr(in + 4));
        if (list.empty() || list.front() != '$')
            throw ETemplateException("List missing $ in \"" + list + "\"");
        itemName = item.substr(1);
        listName = list.substr(1);
    } catch (...) {
        throw EIteratorSyntaxException(line, std::current_exception());
    }
    repeat(line, "#endfor", listName, itemName);
}

// Runs the text between the directive line and the nearest end marker once per item, then
// continues behind the marker. Since the nearest marker counts, a block cannot contain another
// with the same marker.
void TTemplateRun::repeat(const std::string& line, const std::string& endMarker,
                          const std::string& listName, const std::string& itemName) {
    auto end = FText.find(endMarker, FLineEnd);
    if (end == std::string::npos)
        throw EUnterminatedIteratorException("Iterator starts at position " + position());
    // Begins with the directive line's own break, which is why the block is created with blockBody
    // true: a "#" on the first body line is then recognised.
    const std::string body = FText.substr(FLineEnd, end - FLineEnd);
    // Keeps the address of body, so both have to live until the loops below are finished.
    TParsedTemplate block(&body, FName + ".iterator", &FInclude, true);

    TFrameworkObject* list = nullptr;
    try {
        list = FContext.getObject(listName);
    } catch (...) {
        throw EObjectIsNotAnIteratorException(listName, std::current_exception());
    }
    // getObject may report a missing object by null as well as by an exception, so both are
    // handled.
    if (!list) throw EObjectIsNotAnIteratorException("Object is nil");

    // Names the list operation that failed in the wrapping exception. The body's generate is
    // called outside it, so errors from the template text pass through unchanged.
    auto step = [](const char* what, auto&& call) {
        try {
            call();
        } catch (...) {
            throw EIteratorInTemplateException(what, std::current_exception());
        }
    };
    int count = 0;
    // The first cast that fits decides how the list is walked. For an iterator or a feeder
    // itemName is not used: the body reads the current item through what the context already
    // holds.
    if (auto* iterator = dynamic_cast<TIterator*>(list)) {
        step("first() failed", [&] { iterator->first(); });
        while (iterator->hasMoreItemsInList()) {
            FOutput += "<tr>";
            block.generate(FContext, FOutput);
            FOutput += "</tr>";
            ++count;
            step("next() failed", [&] { iterator->next(); });
        }
    } else if (auto* feeder = dynamic_cast<TViewFeeder*>(list)) {
        TIterator& items = feeder->iterator();
        step("first() failed", [&] { items.first(); });
        while (items.hasMoreItemsInList()) {
            // Has to come before generate, since the body shows the item that was just fed.
            step("feed() failed", [&] { feeder->feed(); });
            block.generate(FContext, FOutput);
            ++count;
            step("next() failed", [&] { items.next(); });
        }
    } else if (auto* named = dynamic_cast<TNamedStringList*>(list)) {
        for (std::size_t i = 0; i < named->count(); ++i) {
            FContext.put(itemName, named->nameAt(i));
            // With the item name "row" the body reads the name as $row and the value as $rowValue.
            // The last pair stays in the context after the loop.
            FContext.put(itemName + "Value", named->valueAt(i));
            block.generate(FContext, FOutput);
            ++count;
        }
    } else if (auto* lines = dynamic_cast<TStringList*>(list)) {
        for (std::size_t i = 0; i < lines->count(); ++i) {
            FContext.put(itemName, (*lines)[i]);
            block.generate(FContext, FOutput);
            ++count;
        }
    } else if (auto* objects = dynamic_cast<TObjectList*>(list)) {
        for (std::size_t i = 0; i < objects->count(); ++i) {
            // Puts the object itself under the item name, so the body can use ${item.property}
            // when the name is "item".
            FContext.putShared(itemName, objects->at(i));
            FOutput += "<tr>";
            block.generate(FContext, FOutput);
            FOutput += "</tr>";
            ++count;
        }
    } else {
        throw EObjectIsNotAnIteratorException(list->className());
    }
    // Written after the loop, so the template can read it behind the block. Inside the body it
    // still has the value of an earlier loop, and an inner loop's count is replaced here by the
    // outer one.
    FContext.put("foreachCount", std::to_string(count));
    skipTo(end + endMarker.size());
}

void TTemplateRun::objectSubstitution(std::size_t start, bool raw) {
    auto close = FText.find('}', start);
    std::string inside = FText.substr(start, close == std::string::npos ? close : close - start);
    // Moves on before the lookup, so the scan continues behind the placeholder even when the
    // lookup fails. Without a closing "}" the rest of the text is taken as the placeholder.
    skipTo(close == std::string::npos ? FText.size() : close + 1);
    auto dot = inside.find('.');
    std::string objectName = inside.substr(0, dot);
    // Without a dot the property name is empty and the whole inside is the object's name.
    std::string property = dot == std::string::npos ? std::string() : inside.substr(dot + 1);
    try {
        TFrameworkObject* object = FContext.getObject(objectName);
        if (!object) throw ETemplateException("Object is nil");
        std::string text, comment;
        if (FormatObjectProperty(*object, property, text, comment))
            write(text, raw);
        else
            FOutput += comment;
    } catch (const std::exception& e) {
        // A failed lookup leaves a comment and the page goes on, whereas in conditional a nil
        // object ends the run.
        FOutput += HTMLComment("cannot get field " + objectName + "." + property + ": " + e.what());
    }
}

void TTemplateRun::nameSubstitution(std::size_t start, bool raw) {
    // run has already checked that start is a letter, so the search begins one character later;
    // digits are allowed from there on.
    std::size_t end = start + 1;
    while (end < FText.size() && IsLetterOrDigit(FText[end])) ++end;
    write(FContext.getValue(FText.substr(start, end - start)), raw);
    // The character after the name is copied as it is, without being looked at.
    FPending = end;
    // In "$first$last" the skipped character is the second "$", so "$last" appears literally. The
    // minimum keeps FPos inside the text when the name ends it.
    FPos = std::min(end + 1, FText.size());
}

}  // namespace

// ---- TParsedTemplate

TParsedTemplate::TParsedTemplate(const std::string* text, std::string name,
                                 TIncludeDispatcher* include, bool blockBody)
    : FText(text), FName(std::move(name)), FInclude(include), FBlockBody(blockBody) {
    // Both pointers are checked here because generate dereferences them without asking. The text
    // is not copied and must outlive this object.
    if (!FText) throw ETemplateCreationException("Cannot read a template from a nil stream");
    if (!FInclude) throw EAssertionFailed("Missing TIncludeDispatcher");
}

void TParsedTemplate::generate(TContext& context, std::string& output) {
    // A new run starts from position 0 each time, so one template can be generated repeatedly, as
    // repeat does for each item. Output is appended, not replaced.
    TTemplateRun(*FText, FName, *FInclude, context, output, FBlockBody).run();
}

// ---- factories

TTemplateFactory::TTemplateFactory(TIncludeDispatcher* include) : FInclude(include) {}

void TTemplateFactory::cacheTemplate(const std::string& name, std::string text) {
    // Each text has its own heap allocation, whose address getTemplate hands on, so an entry must
    // stay in the cache while a parsed template uses it.
    FCache.add(name, std::make_unique<std::string>(std::move(text)));
}

std::unique_ptr<TParsedTemplate> TTemplateFactory::getTemplate(const std::string& name) {
    try {
        // loadTemplate must either call cacheTemplate under this same name or throw, since the
        // lookup that follows expects the entry.
        if (!FCache.contains(name)) loadTemplate(name);
        return std::make_unique<TParsedTemplate>(&FCache.find(name), name, FInclude);
    } catch (...) {
        throw ETemplateNotFoundException("TemplateName: \"" + name + "\"",
                                         std::current_exception());
    }
}

void TResourceTemplateFactory::loadTemplate(const std::string& name) {
    // The name "welcome" becomes "HTML_WELCOME", so the case used in an address does not matter.
    const std::string resource = "HTML_" + UpperCase(name);
    auto text = FindResource(resource);
    if (!text)
        throw ETemplateNotFoundException("Cannot find template \"" + name +
                                         "\" as resource named \"" + resource + "\"");
    cacheTemplate(name, std::string(*text));
}

TTemplateEngine::TTemplateEngine(std::unique_ptr<TTemplateFactory> factory)
    : FFactory(std::move(factory)) {
    // Tests the member, because the parameter is empty once it has been moved from.
    if (!FFactory) throw EAssertionFailed("TTemplateEngine needs a template factory");
}

// ---- TTemplateView

void TTemplateView::start() {
    FOutput = std::make_unique<std::string>();
}

void TTemplateView::stop() {
    FOutput.reset();
}

void TTemplateView::make() {
    FrameworkAssert(FEngine != nullptr, className() + " does not have a templateEngine instance");
    FrameworkAssert(FContext != nullptr, className() + " has no context");
    // Allows make without a preceding start. An existing buffer is kept, so a second make without
    // start appends its page to the first.
    if (!FOutput) FOutput = std::make_unique<std::string>();
    const std::string name = FContext->getValue("templateName");
    std::unique_ptr<TParsedTemplate> parsed;
    try {
        parsed = FEngine->getTemplate(name);
    } catch (...) {
        throw EGenerateViewFromTemplateException("Cannot find template \"" + name + "\"",
                                                 std::current_exception());
    }
    // Kept apart from the lookup above so that the message tells a missing template from a failed
    // rendering. After a failure FOutput may hold the part of the page made so far.
    try {
        parsed->generate(*FContext, *FOutput);
    } catch (...) {
        throw EGenerateViewFromTemplateException(
            "Cannot generate the page from template \"" + name + "\"", std::current_exception());
    }
}

// ---- the page templates

const std::vector<TPageTemplate>& PageTemplates() {
    // Built on the first call and then shared by reference. The names are full resource names, in
    // the form TResourceTemplateFactory::loadTemplate builds them.
    static const std::vector<TPageTemplate> templates = {
        {"HTML_WELCOME", "welcome page"},
        {"HTML_SUMMARY", "summary of loans, daily events, search results"},
        {"HTML_CSS", "style sheet text, included with \"page?name=css\""},
        {"HTML_STYLE", "style element, included with \"page?name=style\""},
        {"HTML_HEADER", "page header with the search form, included with \"page?name=header\""},
        {"HTML_RESERVATION", "reservation list and form"},
        {"HTML_RESERVATIONADD", "reservation form with errors"},
        {"HTML_RESERVATIONCSS",
         "style rules of the reservation pages, included with \"page?name=reservationcss\""},
        {"HTML_CALENDARYEAR", "calendar of a year"},
        {"HTML_BACKUP", "maintenance page: backup"},
        {"HTML_CONFIGUREDATABASE", "maintenance page: configure the database"},
        {"HTML_DATABASECREATED", "maintenance page: database created"},
        {"HTML_TIMINGS", "maintenance page: timings"},
        {"HTML_VIEWSTOCK", "maintenance page: view stock"},
        {"HTML_VIEWTHUMBNAILS", "maintenance page: view thumbnails"},
        {"HTML_ABOUT", "maintenance page: about"},
        {"HTML_INSTALL", "maintenance page: install"},
        {"HTML_RESTOREBACKUP", "maintenance page: restore a backup, asked first"},
        {"HTML_BACKUPRESTORED", "maintenance page: a backup restored"},
        {"HTML_ERRORREPORT", "error report"},
    };
    return templates;
}

}  // namespace playdex
