/*
 * Answers WebKitGTK's "decide-policy" signal with the verdict of the core's navigation delegate.
 * Each decision is first copied into a plain value, a response or an action, so the delegate sees
 * no engine types. The verdict is then applied to the engine's decision, and any follow-up runs
 * last, still inside the signal handler.
 */
#include "gtk/GtkNavigationPolicy.h"

#include <gtk/gtk.h>

#include <optional>

#include "values/Url.h"

namespace quorla::gtk {
namespace {

// Empty when there is no request or it has no address, so callers need not test for null first.
std::optional<Url> requestUrl(WebKitURIRequest* request) {
    const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
    return uri != nullptr ? Url::parse(uri) : std::nullopt;
}

NavigationResponse plainResponse(WebKitResponsePolicyDecision* decision) {
    WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
    NavigationResponse plain;
    plain.uri = webkit_uri_response_get_uri(response);
    plain.isMainFrame = webkit_response_policy_decision_is_main_frame_main_resource(decision);
    SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
    // WebKit has headers just for HTTP responses, so their presence tells the kind; for others
    // contentDisposition keeps its default.
    plain.isHttp = headers != nullptr;
    if (headers != nullptr) {
        if (const char* disposition =
                soup_message_headers_get_one(headers, "Content-Disposition")) {
            plain.contentDisposition = disposition;
        }
    }
    plain.canShowMimeType = webkit_response_policy_decision_is_mime_type_supported(decision);
    return plain;
}

void applyPolicy(WebKitPolicyDecision* decision, NavigationVerdict verdict) {
    switch (verdict) {
        case NavigationVerdict::cancel:
            webkit_policy_decision_ignore(decision);
            break;
        case NavigationVerdict::allow:
            webkit_policy_decision_use(decision);
            break;
        case NavigationVerdict::download:
            webkit_policy_decision_download(decision);
            break;
    }
}

}  // namespace

GtkNavigationPolicy::GtkNavigationPolicy(WebKitWebView* view, NavigationDelegate& navigation)
    : navigation_(navigation),
      decidePolicy_(view, "decide-policy", G_CALLBACK(onDecidePolicy), this) {}

// Static because GtkNewWindowRequests describes its actions with it too.
NavigationAction GtkNavigationPolicy::plainAction(WebKitNavigationAction* action,
                                                  NavigationAction::Target target) {
    NavigationAction result;
    result.target = target;
    result.url = requestUrl(webkit_navigation_action_get_request(action));
    result.linkActivated =
        webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
    // Control-click and middle-click are how Linux users ask for a new window.
    result.newWindowModifier =
        (webkit_navigation_action_get_modifiers(action) & GDK_CONTROL_MASK) != 0 ||
        webkit_navigation_action_get_mouse_button(action) == 2;
    result.userGesture = webkit_navigation_action_is_user_gesture(action);
    result.redirect = webkit_navigation_action_is_redirect(action);
    return result;
}

gboolean GtkNavigationPolicy::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                             WebKitPolicyDecisionType type, gpointer self) {
    static_cast<GtkNavigationPolicy*>(self)->decide(decision, type);
    // TRUE stops the signal here, so WebKit's default handler does not decide as well. It holds
    // for each decision, since decide() has applied a verdict by now.
    return TRUE;
}

void GtkNavigationPolicy::decide(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    NavigationDecision answer;
    // The type must be tested before the cast: a response decision is a class of its own, while
    // navigation and new-window decisions both are WebKitNavigationPolicyDecision and differ just
    // in the target passed on.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        answer = navigation_.decideNavigationResponse(
            plainResponse(WEBKIT_RESPONSE_POLICY_DECISION(decision)));
    } else {
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        answer = navigation_.decideNavigationAction(
            plainAction(action, type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION
                                    ? NavigationAction::Target::unknownFrame
                                    : NavigationAction::Target::newWindow));
    }
    // The engine is answered first: the follow-up may load another page in this view.
    applyPolicy(decision, answer.verdict);
    // A verdict may come without a follow-up, and an empty one must not be called.
    if (answer.then) {
        answer.then();
    }
}

}  // namespace quorla::gtk
