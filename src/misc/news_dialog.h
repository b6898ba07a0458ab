// The news window "Latest News": shows the maker's latest news and sends the
// news request. One instance for the run, made hidden and only ever hidden
// again (it has no close box), so NewsField keeps the news accepted last,
// against which every reply is compared.
#pragma once

#include <string>

#include "framework/http_socket.h"
#include "framework/timer.h"
#include "framework/ui/implicit_instance.h"
#include "framework/ui/push_button.h"
#include "framework/ui/text_area.h"
#include "framework/ui/window.h"

// The most a news reply may bring, and so the most the stored news file holds:
// the reply is a few kilobytes of news; anything this large is not news.
inline constexpr long long kMaxNewsBytes = 1 << 20;

class NewsDialog : public fw::ui::Window {
public:
    NewsDialog();
    ~NewsDialog() override;

    fw::ui::PushButton NewsCloseButton{*this, "Close"};
    fw::ui::TextArea NewsField{*this};
    fw::HTTPSocket NewsHTTPSocket;
    // Ends a request that has had no whole reply in 20 seconds.
    fw::Timer NewsTimeoutTimer{20000};

    void NewsCloseButton_Action();
    void NewsHTTPSocket_PageReceived(const std::string& url, int status,
                                     const fw::HttpHeaders& headers, const std::string& content);
    void NewsHTTPSocket_Error(int code);
    void NewsTimeoutTimer_Action();
    // The text area grows with the window; Close keeps its corner.
    void Event_Resized() override;

    // Sequential readers of the plain news text: when text begins with key,
    // the value (from the second character after the key up to the first CR,
    // or up to key + "Endx" + CR) is returned and text is cut behind it;
    // otherwise "" and text unchanged.
    std::string getFieldFromString(const std::string& key, std::string& text);
    std::string getFieldWithTermFromString(const std::string& key, std::string& text);
    // The whole of App::newsFile, "" when it is not set or not there, or is
    // anything but a regular file of at most kMaxNewsBytes (which the
    // activity monitor is told).
    std::string loadNewsFile();
    // Verifies a news file text by its salted digest; a received one is
    // stored as it came, and news that differs from NewsField goes there
    // (and, received, the window shows). Anything that fails the digest is
    // dropped without a word.
    void processNewsFile(const std::string& text, bool received);
    // Replaces App::newsFile with text, atomically and owner-only.
    void saveNewsFile(const std::string& text);
    // Posts the news request; the reply comes later as PageReceived.
    void getLatestNews();
    // The news file text that carries newsText, stamped now. Not guarded: a
    // failure goes to the caller.
    std::string convertEntNews(const std::string& newsText);

private:
    void showNews();
};

CX_IMPLICIT_INSTANCE(NewsDialog)
