/*
 * Joins a pusher, a framework and a dispatcher into three chains over one shared registry, chosen
 * by where the result has to go. showPage and dispatchForm set a push target on the main pusher
 * for the length of one call. pageText and drawGraph instead empty their receiver, dispatch, and
 * then read back what arrived.
 */
#include "framework/page_framework.h"

#include "base/logging.h"

namespace playdex {

void TGraphAnswer::insertImage(const std::string& name, const TMemoryStream& image) {
    FHas = true;
    FName = name;
    FImage.bytes = image.bytes;
    FImage.contentType = image.contentType;
}

void TGraphAnswer::clear() {
    FHas = false;
    FName.clear();
    FImage.bytes.clear();
}

namespace {
std::unique_ptr<TTemplateFactory> MakeFactory(const TPageFramework::TFactoryMaker& maker,
                                              TIncludeDispatcher* include) {
    if (maker) return maker(include);
    return std::make_unique<TResourceTemplateFactory>(include);
}
}  // namespace

// Members are built in the order the class declares them, whatever the order here. Each chain
// takes pointers to members declared before it, so keep that order when moving fields.
TPageFramework::TPageFramework(const TFactoryMaker& makeFactory)
    : FInclude(FRegistry),
      FEngine(MakeFactory(makeFactory, &FInclude)),
      FMainFramework(&FMainPusher, FRegistry),
      FMainDispatcher(&FMainFramework, FRegistry),
      FStreamFramework(&FStreamPusher, FRegistry),
      FStreamDispatcher(&FStreamFramework, FRegistry),
      FGraphPusher(&FGraphAnswer),
      FGraphFramework(&FGraphPusher, FRegistry),
      FGraphDispatcher(&FGraphFramework, FRegistry) {
    // Everything the framework logs reaches the application log, which keeps what its own
    // threshold lets through.
    FrameworkLogger().setThreshold(LevelTrace);
    FRegistry.setTemplateEngine(&FEngine);
}

void TPageFramework::showPage(TPageReceiver& screen, const std::string& url) {
    // A named local lasts until the dispatch has returned or raised; an unnamed temporary would be
    // gone before it began.
    TPushTarget target(FMainPusher, screen);
    FMainDispatcher.dispatchURL(url);
}

void TPageFramework::dispatchForm(TPageReceiver& screen, const std::string& word, TParameterList& parameters,
                                  const std::string& url) {
    TPushTarget target(FMainPusher, screen);
    FMainDispatcher.dispatch(word, &parameters, url, true);
}

std::string TPageFramework::pageText(const std::string& url) {
    FStreamPusher.clear();
    FStreamDispatcher.dispatchURL(url);
    return FStreamPusher.getStream();
}

bool TPageFramework::drawGraph(const std::string& source, TMemoryStream& image) {
    FGraphAnswer.clear();
    FGraphDispatcher.dispatchURL(source);
    // A picture pushed under another name than the requested address counts as none, and the
    // caller's image stays untouched.
    if (!FGraphAnswer.has() || FGraphAnswer.name() != source) return false;
    image.bytes = FGraphAnswer.image().bytes;
    image.contentType = FGraphAnswer.image().contentType;
    return true;
}

std::unique_ptr<TPageFramework>& PageFramework() {
    // Empty until start-up fills it, so callers have to test the pointer first.
    static std::unique_ptr<TPageFramework> framework;
    return framework;
}

}  // namespace playdex
