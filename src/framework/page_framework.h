#pragma once
// The page framework as the program holds it: the shared registries, the template engine with
// its include dispatcher, and the dispatchers of the program: the main one (pages shown in a
// screen and forms posted to the framework), the error report's (pages written to a text for a
// file) and the graphs' (pictures answering "graph..." requests). Made at start-up, freed at
// shutdown, used on the user-interface thread only.
#include <functional>
#include <memory>
#include <string>

#include "framework/dispatcher.h"
#include "framework/template_engine.h"
#include "framework/view_pushers.h"

namespace playdex {


// Keeps the last picture pushed, for the answer to the request that asked for it.
class TGraphAnswer : public TImageReceiver {
  public:
    void insertImage(const std::string& name, const TMemoryStream& image) override;
    void clear();
    bool has() const { return FHas; }
    const std::string& name() const { return FName; }
    const TMemoryStream& image() const { return FImage; }

  private:
    bool FHas = false;
    std::string FName;
    TMemoryStream FImage;
};

class TPageFramework {
  public:
    // Makes the template factory over the include dispatcher; by default the factory of the
    // program's resources.
    using TFactoryMaker = std::function<std::unique_ptr<TTemplateFactory>(TIncludeDispatcher*)>;

    explicit TPageFramework(const TFactoryMaker& makeFactory = {});
    TPageFramework(const TPageFramework&) = delete;
    TPageFramework& operator=(const TPageFramework&) = delete;

    TFrameworkRegistry& registry() { return FRegistry; }
    TTemplateEngine& templateEngine() { return FEngine; }
    TDispatcher& mainDispatcher() { return FMainDispatcher; }
    TPlaydexViewPusher& mainPusher() { return FMainPusher; }

    // Dispatches the address with its page going to the screen (appended to its page).
    void showPage(TPageReceiver& screen, const std::string& url);
    // A form posted to the framework: its page goes to the screen the form came from. `url` is
    // the form's target.
    void dispatchForm(TPageReceiver& screen, const std::string& word, TParameterList& parameters,
                      const std::string& url);
    // The text of the page of the address, made through the dispatcher whose pusher writes into
    // a text (the error report's). Raises what the dispatch raised.
    std::string pageText(const std::string& url);
    // The picture for a "graph..." address; false when the address drew none.
    bool drawGraph(const std::string& source, TMemoryStream& image);

  private:
    TFrameworkRegistry FRegistry;
    TIncludeActionDispatcher FInclude;
    TTemplateEngine FEngine;
    TPlaydexViewPusher FMainPusher;
    TFrameWork FMainFramework;
    TDispatcher FMainDispatcher;
    TStreamViewPusher FStreamPusher;
    TFrameWork FStreamFramework;
    TDispatcher FStreamDispatcher;
    TGraphAnswer FGraphAnswer;
    TGraphViewPusher FGraphPusher;
    TFrameWork FGraphFramework;
    TDispatcher FGraphDispatcher;
};

// The slot that holds the program's framework: start-up fills it, shutdown empties it.
std::unique_ptr<TPageFramework>& PageFramework();

}  // namespace playdex
