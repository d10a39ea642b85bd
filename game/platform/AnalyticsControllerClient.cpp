/*
 * Turns game events into named reports. Each method makes a single Report call, passing its own
 * name as the operation and its arguments, if it has any, as key and value pairs. No state is held
 * here and no order between calls is enforced, so a begin without its end is reported just as it
 * comes. The operation and key strings are what a sink has to match on, so changing one changes
 * the reported data even though call sites still compile.
 */
#include "game/platform/AnalyticsControllerClient.h"

#include "game/platform/AnalyticsSink.h"

using analytics_detail::Report;

void AnalyticsControllerClient::AnalyticsDoLoading() {
    Report("AnalyticsDoLoading");
}
void AnalyticsControllerClient::AnalyticsDoDress() {
    Report("AnalyticsDoDress");
}
void AnalyticsControllerClient::AnalyticsLive() {
    Report("AnalyticsLive");
}
void AnalyticsControllerClient::AnalyticsPk() {
    Report("AnalyticsPk");
}
void AnalyticsControllerClient::AnalyticsPkEnd() {
    Report("AnalyticsPkEnd");
}
void AnalyticsControllerClient::AnalyticsUiOpen(const std::string& name) {
    Report("AnalyticsUiOpen", {{"name", name}});
}
void AnalyticsControllerClient::AnalyticsUiClick(const std::string& name) {
    Report("AnalyticsUiClick", {{"name", name}});
}
void AnalyticsControllerClient::AnalyticsDressBegin(int lv) {
    Report("AnalyticsDressBegin", {{"lv", lv}});
}
void AnalyticsControllerClient::AnalyticsDressEnd(int lv) {
    Report("AnalyticsDressEnd", {{"lv", lv}});
}
void AnalyticsControllerClient::AnalyticsDoubleChooseCase(int lv) {
    Report("AnalyticsDoubleChooseCase", {{"lv", lv}});
}
void AnalyticsControllerClient::AnalyticsDoubleWinner(int lv) {
    Report("AnalyticsDoubleWinner", {{"lv", lv}});
}
void AnalyticsControllerClient::AnalyticsDoubleLose(int lv) {
    Report("AnalyticsDoubleLose", {{"lv", lv}});
}
void AnalyticsControllerClient::AnalyticsGameOut() {
    Report("AnalyticsGameOut");
}
// The amount goes out as given, with no sign or range check. A gain of 50 and a cost of 50 both
// carry nub = 50, and the operation name alone tells the direction.
void AnalyticsControllerClient::AnalyticsCoinGet(const std::string& sourcename, int nub) {
    Report("AnalyticsCoinGet", {{"sourcename", sourcename}, {"nub", nub}});
}
void AnalyticsControllerClient::AnalyticsCoinCost(const std::string& sourcename, int nub) {
    Report("AnalyticsCoinCost", {{"sourcename", sourcename}, {"nub", nub}});
}
void AnalyticsControllerClient::AnalyticsFansGet(const std::string& sourcename, int nub) {
    Report("AnalyticsFansGet", {{"sourcename", sourcename}, {"nub", nub}});
}
// Shares its operation name with the five-argument overload below, so a sink has to tell the two
// apart by their parameters: this one carries dressID alone.
void AnalyticsControllerClient::AnalyticsUnlockDress(int dressID) {
    Report("AnalyticsUnlockDress", {{"dressID", dressID}});
}
void AnalyticsControllerClient::AnalyticsUnlockDress(int levelID, const std::string& gameName,
                                                     int type, int bigID, int dressID) {
    Report("AnalyticsUnlockDress", {{"levelID", levelID},
                                    {"gameName", gameName},
                                    {"type", type},
                                    {"bigID", bigID},
                                    {"dressID", dressID}});
}
// Same keys as the longer AnalyticsUnlockDress, but without type.
void AnalyticsControllerClient::AnalyticsBodyDress(int levelID, const std::string& gameName,
                                                   int bigID, int dressID) {
    Report("AnalyticsBodyDress",
           {{"levelID", levelID}, {"gameName", gameName}, {"bigID", bigID}, {"dressID", dressID}});
}
void AnalyticsControllerClient::AnalyticsRanShow(const std::string& name) {
    Report("AnalyticsRanShow", {{"name", name}});
}
void AnalyticsControllerClient::AnalyticsGrowUpReward() {
    Report("AnalyticsGrowUpReward");
}
void AnalyticsControllerClient::AnalyticsPayShow(const std::string& payName) {
    Report("AnalyticsPayShow", {{"payName", payName}});
}
void AnalyticsControllerClient::AnalyticsGoodDesShow() {
    Report("AnalyticsGoodDesShow");
}
// Here nub is text, while the coin and fans reports send an int under the same key, so a sink must
// check which alternative the value holds.
void AnalyticsControllerClient::AnalyticsGoodDesClick(const std::string& nub) {
    Report("AnalyticsGoodDesClick", {{"nub", nub}});
}
void AnalyticsControllerClient::AnalyticsGoodDesGet() {
    Report("AnalyticsGoodDesGet");
}
