#pragma once
// The template engine: page templates are HTML text with $name and ${object.property}
// substitutions and lines beginning with "#" (directives: include another page, repeat a block for
// each item of a list, show or hide a block). Values are HTML-escaped; $!name and
// $!{object.property} write markup the program made itself as it stands. Templates are carried in
// the program as resources "HTML_" + name, read once and kept.
#include <memory>
#include <string>
#include <vector>

#include "framework/dispatcher.h"
#include "framework/framework_objects.h"
#include "framework/view_pushers.h"
#include "framework/views.h"

namespace playdex {

class TContext;

// Supplies the text of a page address named by an #include line.
class TIncludeDispatcher {
  public:
    virtual ~TIncludeDispatcher() = default;
    virtual std::string include(const std::string& url) = 0;
};

// Supplies nothing but a note saying so.
class TNullIncludeDispatcher : public TIncludeDispatcher {
  public:
    std::string include(const std::string& url) override;
};

// Runs the address through a dispatcher of its own and gives the text its action wrote. The
// included action gets a new context (its parameters and "app" only). Includes nest at most
// MaxIncludeDepth deep; a deeper one gives a message in the page instead.
class TIncludeActionDispatcher : public TIncludeDispatcher {
  public:
    static constexpr int MaxIncludeDepth = 8;

    explicit TIncludeActionDispatcher(TFrameworkRegistry& registry);
    std::string include(const std::string& url) override;

  private:
    TViewStringReceiver FReceiver;
    TFrameWork FFramework;
    TDispatcher FDispatcher;
    int FDepth = 0;
};

class TTemplate {
  public:
    virtual ~TTemplate() = default;
    // Appends the filled-in template to `output`.
    virtual void generate(TContext& context, std::string& output) = 0;
};

// A template read from its text (which it does not own and which must outlive it).
class TParsedTemplate : public TTemplate {
  public:
    // Without text raises ETemplateCreationException "Cannot read a template from a nil
    // stream"; without an include dispatcher EAssertionFailed. A block body (the text of a
    // repeated block, which begins with its directive line's line break) may open with a
    // directive on its first line.
    TParsedTemplate(const std::string* text, std::string name, TIncludeDispatcher* include,
                    bool blockBody = false);
    void generate(TContext& context, std::string& output) override;
    const std::string& name() const { return FName; }

  private:
    const std::string* FText;
    std::string FName;
    TIncludeDispatcher* FInclude;
    bool FBlockBody;
};

// Template texts by name (compared without regard to case), each read once and kept until the
// program ends; every request parses its template anew from the kept text.
class TTemplateFactory {
  public:
    explicit TTemplateFactory(TIncludeDispatcher* include);
    virtual ~TTemplateFactory() = default;

    // A new parsed template over the kept text, read first when needed. Any failure raises
    // ETemplateNotFoundException "TemplateName: \"name\"" wrapping the cause.
    std::unique_ptr<TParsedTemplate> getTemplate(const std::string& name);
    bool isCached(const std::string& name) const { return FCache.contains(name); }
    TIncludeDispatcher* includeDispatcher() const { return FInclude; }

  protected:
    // Reads the template's text and keeps it with cacheTemplate.
    virtual void loadTemplate(const std::string& name) = 0;
    // A second text under a name raises ENamedObjectListException.
    void cacheTemplate(const std::string& name, std::string text);

  private:
    TNamedObjectList<std::string> FCache;
    TIncludeDispatcher* FInclude;
};

// Reads the resource "HTML_" + the upper-cased name.
class TResourceTemplateFactory : public TTemplateFactory {
  public:
    using TTemplateFactory::TTemplateFactory;

  protected:
    void loadTemplate(const std::string& name) override;
};

class TTemplateEngine {
  public:
    explicit TTemplateEngine(std::unique_ptr<TTemplateFactory> factory);
    std::unique_ptr<TParsedTemplate> getTemplate(const std::string& name) {
        return FFactory->getTemplate(name);
    }
    TTemplateFactory& factory() const { return *FFactory; }

  private:
    std::unique_ptr<TTemplateFactory> FFactory;
};

// Renders the template named by the context value "templateName".
class TTemplateView : public TView, public IContextAware, public IXHTMLView, public IStartStop {
  public:
    explicit TTemplateView(TTemplateEngine* engine = nullptr) : FEngine(engine) {}
    void setContext(TContext* context) override { FContext = context; }
    void start() override;
    void stop() override;
    void make() override;
    std::string getStream() const override { return FOutput ? *FOutput : std::string(); }

  private:
    TTemplateEngine* FEngine;
    TContext* FContext = nullptr;
    std::unique_ptr<std::string> FOutput;
};

// The text of ${object.property}: a string list gives its value for the name; another object
// its published property by kind (integers in decimal, true/false as "True"/"False", text as it
// is, a date-time as its date in the short date format with the time after it when there is
// one, any other number with two decimals). False, with the comment to write in its place,
// when the object has no such property.
bool FormatObjectProperty(const TFrameworkObject& object, const std::string& property,
                          std::string& text, std::string& comment);

// An HTML comment holding the text, with "--" broken up so the text cannot end it early.
std::string HTMLComment(const std::string& text);

// The program's page templates, as resources, with the page each is for.
struct TPageTemplate {
    const char* resource;
    const char* page;
};
const std::vector<TPageTemplate>& PageTemplates();

}  // namespace playdex
