/*
 * Delivers a finished view to its destination, asking with dynamic_cast for the page text or
 * picture it needs and raising when the view has none. The page pushers read getStream and the
 * graph pusher reads the image, so a push belongs after make and, for views that release their
 * buffer, before stop.
 */
#include "framework/view_pushers.h"

namespace playdex {

void TPlaydexViewPusher::push(IView& view) {
    if (!FTarget) throw EAssertionFailed("TPlaydexViewPusher.target is nil");
    auto* page = dynamic_cast<IXHTMLView*>(&view);
    if (!page)
        throw ECannotReadStreamFromViewException("The view " + view.asString() +
                                                 " has no page text to show");
    FTarget->pushXHTML(page->getStream());
}

TPushTarget::TPushTarget(TPlaydexViewPusher& pusher, TPageReceiver& target)
    : FPusher(pusher), FPrevious(pusher.target()) {
    // The previous target is already saved by the initializer list, so nested scopes put their
    // targets back in reverse order as they end.
    FPusher.setTarget(&target);
}

TPushTarget::~TPushTarget() {
    FPusher.setTarget(FPrevious);
}

void TStreamViewPusher::push(IView& view) {
    try {
        auto* page = dynamic_cast<IXHTMLView*>(&view);
        if (!page) throw EAssertionFailed("The view " + view.asString() + " has no page text");
        // FPushed is set only after the append succeeded, so a view that raises changes nothing
        // here. A view with empty text still counts as pushed.
        FStream += page->getStream();
        FPushed = true;
    } catch (...) {
        // The assertion raised above lands here too, so callers meet one exception type with the
        // cause inside.
        throw ECannotReadStreamFromViewException("Cannot read the stream of the view",
                                                 std::current_exception());
    }
}

const std::string& TStreamViewPusher::getStream() const {
    if (!FPushed) throw EStreamViewNotPushedException("No view has yet been pushed to this stream");
    return FStream;
}

void TStreamViewPusher::clear() {
    FStream.clear();
    FPushed = false;
}

TGraphViewPusher::TGraphViewPusher(TImageReceiver* receiver) : FReceiver(receiver) {
    if (!FReceiver) throw EGraphViewPusherException("TGraphViewPusher given nil HTMLViewer");
}

void TGraphViewPusher::push(IView& view) {
    auto* graph = dynamic_cast<IGraph*>(&view);
    if (!graph) throw EGraphViewPusherException("view does not have an image");
    try {
        std::string name = graph->getImageName();
        FReceiver->insertImage(name, graph->getImage());
    } catch (...) {
        throw EGraphViewPusherException("HTMLViewer reject InsertImage", std::current_exception());
    }
}

}  // namespace playdex
