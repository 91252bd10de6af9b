#pragma once
// The language an announcement is asked in, and the label of its "No more for today" box.
#include <string>

namespace plenwick::announcement {

// From the device's locale ("pt_BR", "pt-PT", "Português", "nl_NL"): "pt" is "pt-PT" unless the
// locale names Brazil; ru, ja, ko, zh, it, pt-BR, pt-PT, de, fr and es stay; any other is "en".
std::string announcementLanguage(const std::string& locale);

const std::string& noMoreTodayLabel(const std::string& lang);

// The local calendar day of a time as "doNotShowAnnounces" holds it: 2024-3-7.
std::string dayText(long long epochSeconds);

}  // namespace plenwick::announcement
