/*
 * Supplies the standard behaviour of page and picture views. A page view gets its context, then
 * start creates a stream, make writes the document into it, getStream hands out the text and stop
 * drops it. Picture views need no buffer: make picks up the address from the context, and for a
 * drawn graph the image too, and the pusher then asks for both. Subclasses change a page by
 * replacing title, writeHead, writeBody or the whole of make.
 */
#include "framework/views.h"

#include <cctype>

#include "base/text.h"
#include "framework/context.h"

namespace playdex {

void TView::make() {
    throw EMakeViewException("View has not implemented make()");
}

// ---- TXHTMLView

std::string ViewTitleOf(const std::string& className) {
    std::string name = className;
    if (!name.empty() && name.front() == 'T') name.erase(0, 1);
    std::string spaced;
    // A blank goes before each capital except a first letter, so "LogView" becomes "Log View" and
    // a run of capitals is spread out, "XMLView" becoming "X M L View".
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i]))) spaced += ' ';
        spaced += name[i];
    }
    std::string title = Trim(spaced);
    if (title.size() >= 2 && title[0] == 'T' && title[1] == ' ') title.erase(0, 1);
    // The blank is part of the suffix, so only a separate last word matches. Four of its five
    // characters are erased and the blank stays, which turns "Log View" into "Log ".
    const std::string suffix = " View";
    if (title.size() >= suffix.size() &&
        title.compare(title.size() - suffix.size(), suffix.size(), suffix) == 0)
        title.erase(title.size() - 4);
    return title;
}

std::string TXHTMLView::title() const {
    return ViewTitleOf(className());
}

void TXHTMLView::start() {
    FStream = std::make_unique<TXHTMLStream>();
}

void TXHTMLView::stop() {
    // From here on getStream gives empty text, so the page has to be pushed before this.
    FStream.reset();
}

TXHTMLStream& TXHTMLView::stream() {
    // A view made without start writes into a stream of its own all the same.
    if (!FStream) FStream = std::make_unique<TXHTMLStream>();
    return *FStream;
}

std::string TXHTMLView::getStream() const {
    return FStream ? FStream->GetText() : std::string();
}

void TXHTMLView::openDocument() {
    // A real HTML document, so that the browser keeps the head and the body apart.
    stream().Raw("<!DOCTYPE html>\r\n");
    stream().Tag("HTML");
}

void TXHTMLView::make() {
    openDocument();
    stream().OpenHEAD();
    writeHead();
    stream().CloseTag();
    stream().OpenBODY();
    writeBody();
    stream().CloseTag();
    // This last call closes the root element that openDocument left open; an override of make that
    // uses openDocument has to close it as well.
    stream().CloseTag();
}

void TXHTMLView::writeHead() {
    stream().TagDataClose("TITLE", title());
    stream().Tag("STYLE");
    stream().Raw(ViewStyleText);
    stream().CloseTag();
}

void TXHTMLView::writeBody() {
    stream().h(1, title());
}

// ---- graphs

const TMemoryStream& BadGraphPicture() {
    static const TMemoryStream picture(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"80\" "
        "viewBox=\"0 0 120 80\"><rect x=\"1\" y=\"1\" width=\"118\" height=\"78\" fill=\"#f4f4f4\" "
        "stroke=\"#999999\" stroke-width=\"2\"/><path d=\"M20 60 L45 35 L65 50 L100 20\" "
        "fill=\"none\" stroke=\"#cccccc\" stroke-width=\"4\"/><path d=\"M40 20 L80 60 M80 20 "
        "L40 60\" stroke=\"#cc0000\" stroke-width=\"6\" stroke-linecap=\"round\"/></svg>",
        "image/svg+xml");
    return picture;
}

void TGraphView::make() {
    try {
        if (!context()) throw EGraphNotInContextException("Graph is nil");
        TFrameworkObject* graph = context()->has("graph") ? context()->getObject("graph") : nullptr;
        if (!graph) throw EGraphNotInContextException("Graph is nil");
        auto* image = dynamic_cast<TMemoryStream*>(graph);
        if (!image)
            throw EGraphNotInContextException("Object is " + graph->className() + ", not " +
                                              "TMemoryStream");
        // Only the pointer is kept, so the picture in the context must live until getImage has
        // been used.
        FImage = image;
        FImageName = context()->getValue("url");
    } catch (...) {
        // The more precise reasons raised above travel inside this exception as its cause.
        throw EGraphNotInContextException("Cannot get graph for view " + className(),
                                          std::current_exception());
    }
}

const TMemoryStream& TGraphView::getImage() {
    if (!FImage) throw EGraphNotInContextException("Graph is nil");
    return *FImage;
}

void TGraphErrorView::make() {
    FImageName = context() ? context()->getValue("url") : std::string();
}

const TMemoryStream& TGraphErrorView::getImage() {
    // The placeholder lives as long as the program, so every request can show it as it is.
    return BadGraphPicture();
}

}  // namespace playdex
