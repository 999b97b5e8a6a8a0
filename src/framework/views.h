#pragma once
// Views: what a page request shows, made from its context after the action ran. A view's
// capabilities are interfaces the framework and the pushers ask for with dynamic_cast; a view
// without one is simply not offered the matching step.
#include <memory>
#include <string>

#include "framework/framework_objects.h"
#include "html/xml_stream.h"

namespace playdex {

class TContext;

// Every view: build the output; the output as text.
class IView {
  public:
    virtual ~IView() = default;
    virtual void make() = 0;
    virtual std::string asString() const = 0;
};

// Receives the request's context before start and make.
class IContextAware {
  public:
    virtual ~IContextAware() = default;
    virtual void setContext(TContext* context) = 0;
};

// Acquires and releases the view's output buffer around make and push.
class IStartStop {
  public:
    virtual ~IStartStop() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

// The built output as page text (an HTML document or fragment).
class IXHTMLView {
  public:
    virtual ~IXHTMLView() = default;
    virtual std::string getStream() const = 0;
};

// A picture, and the address it answers.
class IGraph {
  public:
    virtual ~IGraph() = default;
    virtual const TMemoryStream& getImage() = 0;
    virtual std::string getImageName() const = 0;
};

class TView : public TFrameworkObject, public IView {
  public:
    // Raises EMakeViewException "View has not implemented make()".
    void make() override;
    // The view's class name.
    std::string asString() const override { return className(); }
};

class TStringView : public TView {
  public:
    explicit TStringView(std::string text) : FText(std::move(text)) {}
    void make() override {}
    std::string asString() const override { return FText; }

  private:
    std::string FText;
};

class TContextAwareView : public TView, public IContextAware {
  public:
    void setContext(TContext* context) override { FContext = context; }

  protected:
    TContext* context() const { return FContext; }

  private:
    TContext* FContext = nullptr;
};

// A page written with the XHTML stream: a document whose head holds the title and the view
// style, and whose body holds the title as a heading. Subclasses replace make or writeBody.
class TXHTMLView : public TView, public IXHTMLView, public IContextAware, public IStartStop {
  public:
    void setContext(TContext* context) override { FContext = context; }
    void start() override;
    void stop() override;
    void make() override;
    std::string getStream() const override;

    // The class name made readable: "TLogView" gives "Log ", "TCalendarView" "Calendar ".
    virtual std::string title() const;

  protected:
    virtual void writeHead();
    virtual void writeBody();
    // Starts the document: the doctype line and the opened root element.
    void openDocument();
    TXHTMLStream& stream();
    TContext* context() const { return FContext; }

  private:
    std::unique_ptr<TXHTMLStream> FStream;
    TContext* FContext = nullptr;
};

// The title rule of TXHTMLView::title for any class name.
std::string ViewTitleOf(const std::string& className);

// The program-wide style text written into every XHTML view's head; the program leaves it empty.
inline constexpr const char* ViewStyleText = "";

// The picture an action drew: the context object "graph", answering the address in "url".
class TGraphView : public TContextAwareView, public IGraph {
  public:
    void make() override;
    const TMemoryStream& getImage() override;
    std::string getImageName() const override { return FImageName; }

  private:
    TMemoryStream* FImage = nullptr;
    std::string FImageName;
};

// The placeholder picture shown in place of a graph that could not be drawn.
class TGraphErrorView : public TContextAwareView, public IGraph {
  public:
    void make() override;
    const TMemoryStream& getImage() override;
    std::string getImageName() const override { return FImageName; }

  private:
    std::string FImageName;
};

// The placeholder picture (SVG) of a graph that could not be drawn.
const TMemoryStream& BadGraphPicture();

}  // namespace playdex
