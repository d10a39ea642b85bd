#pragma once

#include <string>

// The game-level analytics vocabulary: screens opened, buttons pressed, items unlocked, currency
// earned and spent. Call sites pass fixed labels; nothing is sent unless a sink is attached
// (AnalyticsController::AttachSink). Main thread only.
class AnalyticsControllerClient {
  public:
    static void AnalyticsDoLoading();
    static void AnalyticsDoDress();
    static void AnalyticsLive();
    static void AnalyticsPk();
    static void AnalyticsPkEnd();
    static void AnalyticsUiOpen(const std::string& name);
    static void AnalyticsUiClick(const std::string& name);
    static void AnalyticsDressBegin(int lv);
    static void AnalyticsDressEnd(int lv);
    static void AnalyticsDoubleChooseCase(int lv);
    static void AnalyticsDoubleWinner(int lv);
    static void AnalyticsDoubleLose(int lv);
    static void AnalyticsGameOut();
    static void AnalyticsCoinGet(const std::string& sourcename, int nub);
    static void AnalyticsCoinCost(const std::string& sourcename, int nub);
    static void AnalyticsFansGet(const std::string& sourcename, int nub);
    static void AnalyticsUnlockDress(int dressID);
    static void AnalyticsUnlockDress(int levelID, const std::string& gameName, int type, int bigID,
                                     int dressID);
    static void AnalyticsBodyDress(int levelID, const std::string& gameName, int bigID,
                                   int dressID);
    static void AnalyticsRanShow(const std::string& name);
    static void AnalyticsGrowUpReward();
    static void AnalyticsPayShow(const std::string& payName);
    static void AnalyticsGoodDesShow();
    static void AnalyticsGoodDesClick(const std::string& nub);
    static void AnalyticsGoodDesGet();
};
