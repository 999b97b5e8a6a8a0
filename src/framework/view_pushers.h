#pragma once
// View pushers: where a made view goes. Into the page of the screen that asked for it, into the
// template that included it, into a text kept for a file, or into the answer to a picture request.
#include <string>

#include "framework/views.h"

namespace playdex {

// What a page lands in: the screen that asked for it.
class TPageReceiver {
  public:
    virtual ~TPageReceiver() = default;
    virtual void pushXHTML(const std::string& text) = 0;
};

class TViewPusher {
  public:
    virtual ~TViewPusher() = default;
    virtual void push(IView& view) = 0;
};

// Appends a page view's text to the page of its target screen.
class TPlaydexViewPusher : public TViewPusher {
  public:
    // Without a target, or for a view without page text, raises EAssertionFailed /
    // ECannotReadStreamFromViewException.
    void push(IView& view) override;
    TPageReceiver* target() const { return FTarget; }
    void setTarget(TPageReceiver* target) { FTarget = target; }

  private:
    TPageReceiver* FTarget = nullptr;
};

// Gives the pusher a target screen for as long as it lives, then the target it had before; so a
// page can only ever land in the screen that asked for it.
class TPushTarget {
  public:
    TPushTarget(TPlaydexViewPusher& pusher, TPageReceiver& target);
    ~TPushTarget();
    TPushTarget(const TPushTarget&) = delete;
    TPushTarget& operator=(const TPushTarget&) = delete;

  private:
    TPlaydexViewPusher& FPusher;
    TPageReceiver* FPrevious;
};

// Keeps the text of the last view pushed.
class TViewStringReceiver : public TViewPusher {
  public:
    void push(IView& view) override { FReceived = view.asString(); }
    const std::string& received() const { return FReceived; }
    void clear() { FReceived.clear(); }

  private:
    std::string FReceived;
};

// Adds each page view's text to the end of its own text, until cleared.
class TStreamViewPusher : public TViewPusher {
  public:
    void push(IView& view) override;
    // Raises EStreamViewNotPushedException when nothing was pushed since the last clear.
    const std::string& getStream() const;
    void clear();

  private:
    std::string FStream;
    bool FPushed = false;
};

// What receives drawn pictures: the picture answering an address.
class TImageReceiver {
  public:
    virtual ~TImageReceiver() = default;
    virtual void insertImage(const std::string& name, const TMemoryStream& image) = 0;
};

class TGraphViewPusher : public TViewPusher {
  public:
    // Without a receiver raises EGraphViewPusherException.
    explicit TGraphViewPusher(TImageReceiver* receiver);
    void push(IView& view) override;

  private:
    TImageReceiver* FReceiver;
};

}  // namespace playdex
