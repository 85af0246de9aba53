/*
 * Reduces design, progression and advertising events to one record shape, a name with ordered
 * parameters, and hands each to the same recorder. The "kind" parameter comes first and tells the
 * three apart when the records are read back. Enum values are stored as text through the name
 * functions, so changing a returned name changes what is recorded.
 */
#include "FileDesignEventService.h"

namespace qm {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a value outside the enumerators, such as 0 cast to the enum, since the ids
    // start at 1.
    return "Undefined";
}

const char* AdEventActionName(AdEventAction action) {
    switch (action) {
    case AdEventAction::Clicked: return "Clicked";
    case AdEventAction::Show: return "Show";
    case AdEventAction::FailedShow: return "FailedShow";
    case AdEventAction::RewardReceived: return "RewardReceived";
    case AdEventAction::Request: return "Request";
    case AdEventAction::Loaded: return "Loaded";
    }
    return "Undefined";
}

const char* AdEventTypeName(AdEventType type) {
    switch (type) {
    case AdEventType::Video: return "Video";
    case AdEventType::RewardedVideo: return "RewardedVideo";
    case AdEventType::Playable: return "Playable";
    case AdEventType::Interstitial: return "Interstitial";
    case AdEventType::OfferWall: return "OfferWall";
    case AdEventType::Banner: return "Banner";
    case AdEventType::AppOpen: return "AppOpen";
    }
    return "Undefined";
}

// An empty file name is replaced before PathIn sees it, so it does not select memory-only
// recording here.
FileDesignEventService::FileDesignEventService(const std::string& folder, AnalyticsFileSettings settings)
    : recorder_(detail::EventRecorder::PathIn(
          folder, settings.fileName.empty() ? std::string("analytics-design.jsonl") : settings.fileName)) {}

void FileDesignEventService::NewDesignEvent(const std::string& eventId) {
    // The explicit std::string matters: under older language rules a bare literal would pick the
    // variant's bool alternative.
    recorder_.Record(eventId, {{"kind", std::string("design")}});
}

void FileDesignEventService::NewDesignEvent(const std::string& eventId, double value) {
    recorder_.Record(eventId, {{"kind", std::string("design")}, {"value", value}});
}

void FileDesignEventService::NewProgressionEvent(ProgressionStatus status, const std::string& progression) {
    // The progression text becomes the event name and the status a parameter: Start of
    // "Mode_1_Level_7" is recorded under "Mode_1_Level_7" with status "Start".
    recorder_.Record(progression, {{"kind", std::string("progression")},
                                   {"status", std::string(ProgressionStatusName(status))}});
}

void FileDesignEventService::NewAdEvent(AdEventAction action, AdEventType type, const std::string& network,
                                        const std::string& placement) {
    // All advertising events share the name "ad", so only their parameters distinguish a click
    // from a load.
    recorder_.Record("ad", {{"kind", std::string("ad")},
                            {"action", std::string(AdEventActionName(action))},
                            {"type", std::string(AdEventTypeName(type))},
                            {"network", network},
                            {"placement", placement}});
}

} // namespace qm
