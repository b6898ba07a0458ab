// The scheduler under the test clock: the alignment of its counters, the
// main window's timers that restart and tick it, the queue step, the
// schedule step's due tests and bypass lines, and the daily online sync.
#include <gtest/gtest.h>

#include <string>

#include "distribution/scheduler.h"
#include "fixture.h"
#include "framework/date.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_state.h"
#include "util/date_texts.h"

namespace distributiontest {
namespace {

using namespace Distribution;

// The remainder of the last quarter tick is a global, so it is set to -1, which no remainder of a
// positive time equals. Otherwise a tick in an earlier test could make the first one here look
// like a repeat.
class SchedulerTest : public DistributionTest {
protected:
    SchedulerTest() { MainWindowState::lastQuarterRemainder = -1; }
    // Sets the clock to a time in March 2026, by default on the 5th. The clock then stands still
    // until a test moves it, so time stamps taken before and after a step are equal.
    void at(int hour, int minute, int second, int day = 5) {
        clock_.setTotalSeconds(
            fw::Date::fromParts(2026, 3, day, hour, minute, second).totalSeconds());
    }
    // The kind is "export" or "import", and the added "er" makes it "exporter" or "importer".
    static std::string queueLine(const std::string& name, const std::string& kind) {
        return "Auto-Distribution - Queueing " + kind + "er '" + name + "'";
    }
};

// The countdown is 15 less the second's remainder by 15: 35 leaves 5 and gives 10, and 45 gives a
// full 15. The quarter count is the second divided by 15 plus 2, so 35 gives 4. The minute count
// is minutes since midnight, one higher from second 45 on: 10:20:35 gives 620 and 10:20:45 gives
// 621. It is not wrapped, so 23:59:50 gives 1440.
TEST_F(SchedulerTest, AlignmentSetsTheCountersFromTheClockAndStopsTheTimer) {
    const struct {
        int hour, minute, second;
        int secondsToReset, minutes, quarters;
    } cases[] = {
        {10, 20, 35, 10, 620, 4}, {10, 20, 45, 15, 621, 5}, {23, 59, 50, 10, 1440, 5},
        {0, 0, 0, 15, 0, 2},      {0, 0, 14, 1, 0, 2},
    };
    MainWindow& main = MainWindow_ImplicitInstance();
    for (const auto& c : cases) {
        at(c.hour, c.minute, c.second);
        // Switched on in each round, so the check for Off at the end shows that the alignment
        // stopped it.
        main.QuarterMinuteTimer.setMode(fw::Timer::Mode::Multiple);
        alignSchedulerCounters();
        EXPECT_EQ(SecondsToQuarterReset, c.secondsToReset) << c.hour << ":" << c.minute;
        EXPECT_EQ(MinuteCounter, c.minutes) << c.hour << ":" << c.minute << ":" << c.second;
        EXPECT_EQ(QuarterMinuteCounter, c.quarters) << c.hour << ":" << c.minute;
        EXPECT_EQ(main.QuarterMinuteTimer.mode(), fw::Timer::Mode::Off);
    }
}

// The one-second timer and the quarter-minute timer as they run: the
// countdown switches the ticks on, which then fall on the quarters.
class TickSequenceTest : public SchedulerTest {
protected:
    // Runs the main window's timers through one second of the clock.
    void oneSecond() {
        // The quarter timer fires twice a second, and the steps expected below show that one
        // quarter still yields one tick. The second timer goes before the last firing, so a
        // countdown that ends at second 45 switches the ticks on in time to catch that same
        // second.
        MainWindow& main = MainWindow_ImplicitInstance();
        clock_.advanceSeconds(0.5);
        main.QuarterMinuteTimer.fire();
        clock_.advanceSeconds(0.5);
        main.SecondTimer.fire();
        main.QuarterMinuteTimer.fire();
    }
    void seconds(int count) {
        for (int s = 0; s < count; ++s) {
            oneSecond();
            record();
        }
    }
    void record() {
        // A changed quarter count means a tick has run. The counters have moved on by then, so the
        // line is built from the values kept before it: a quarter count divisible by 4 meant a
        // minute step, and minuteBefore_ is the minute it worked on.
        if (QuarterMinuteCounter != lastQuarters_) {
            const fw::Date now;
            steps_.push_back(std::to_string(now.minute()) + ":" + std::to_string(now.second()) +
                             (minuteStep_ ? " minute " + std::to_string(minuteBefore_) : " queue"));
            lastQuarters_ = QuarterMinuteCounter;
        }
        minuteStep_ = QuarterMinuteCounter % 4 == 0;
        minuteBefore_ = MinuteCounter;
    }
    void start() {
        // The alignment stops the quarter timer, so the second timer must be running to count down
        // and start it again. The values are then noted once, as the base for the first
        // comparison.
        MainWindow_ImplicitInstance().SecondTimer.setMode(fw::Timer::Mode::Multiple);
        alignSchedulerCounters();
        lastQuarters_ = QuarterMinuteCounter;
        minuteStep_ = QuarterMinuteCounter % 4 == 0;
        minuteBefore_ = MinuteCounter;
    }
    Rows steps_;
    int lastQuarters_ = 0;
    bool minuteStep_ = false;
    int minuteBefore_ = 0;
};

// The alignment leaves a quarter count of 4, so the first tick, ten seconds later at 10:20:45, is
// a minute step for 620. The next three ticks are queue steps at counts 5, 6 and 7, and count 8
// brings minute 621 at 10:21:45. The minute count is raised after its step, which is why it ends
// at 622.
TEST_F(TickSequenceTest, AfterAnAlignmentMinuteStepsFallOnSecond45) {
    at(10, 20, 35);
    start();
    seconds(80);  // to 10:21:55
    EXPECT_EQ(steps_, (Rows{"20:45 minute 620", "21:0 queue", "21:15 queue", "21:30 queue",
                            "21:45 minute 621"}));
    EXPECT_EQ(MinuteCounter, 622);
}

// The count is not set back at midnight: 0:45 works on minute 1440 and 1:45 on 1441. As 1440
// divides evenly by 60 and by 1440, hourly and daily jobs still fall due there.
TEST_F(TickSequenceTest, TheMinuteCountRunsOnPastMidnight) {
    at(23, 59, 50);
    start();
    EXPECT_EQ(MinuteCounter, 1440);
    seconds(120);  // to 00:01:50 of the next day
    EXPECT_EQ(steps_, (Rows{"0:0 queue", "0:15 queue", "0:30 queue", "0:45 minute 1440",
                            "1:0 queue", "1:15 queue", "1:30 queue", "1:45 minute 1441"}));
    EXPECT_EQ(MinuteCounter, 1442);
}

TEST_F(TickSequenceTest, ARestartThatMissesItsQuarterTicksOneQuarterLater) {
    // Nine firings bring the clock to 10:20:44 and the countdown to 1. The tenth comes at second
    // 46, when the quarter has passed, so the quarter timer runs without a tick.
    at(10, 20, 35);
    start();
    // The program is busy through 10:20:45: the countdown ends a second late
    // and the timer first runs inside second 46.
    for (int s = 0; s < 10; ++s) {
        clock_.advanceSeconds(1);
        if (s < 9) MainWindow_ImplicitInstance().SecondTimer.fire();
    }
    clock_.advanceSeconds(1);
    MainWindow_ImplicitInstance().SecondTimer.fire();
    MainWindow_ImplicitInstance().QuarterMinuteTimer.fire();
    record();
    seconds(75);
    // The first step comes at 10:21:00 but is still the minute step for 620, because the quarter
    // count has stayed at 4. The whole pattern is a quarter late from then on, and no minute is
    // skipped.
    EXPECT_EQ(steps_, (Rows{"21:0 minute 620", "21:15 queue", "21:30 queue", "21:45 queue",
                            "22:0 minute 621"}));
}

// The three holds are tried one at a time, so each must stop the queue by itself. The item is
// queued twice to show that a step removes one head and not all equal items.
TEST_F(SchedulerTest, QueueStepStartsTheHeadOnlyWhenNothingHoldsIt) {
    addJob("Team", "Export", "file://");
    ImportExportQueue = {"Export Team", "Export Team"};
    QuarterMinuteCounter = 1;

    const struct {
        bool dialog, merge, request;
    } holds[] = {{true, false, false}, {false, true, false}, {false, false, true}};
    for (const auto& h : holds) {
        Login::DialogOpen = h.dialog;
        Login::importMergeRunning = h.merge;
        RequestPending = h.request;
        queueStep();
        EXPECT_EQ(ImportExportQueue.size(), 2u);
        EXPECT_FALSE(CXServerResendAllowed);
    }
    Login::DialogOpen = Login::importMergeRunning = RequestPending = false;
    // Goes through the timer's action instead of queueStep. With the quarter count at 1, not
    // divisible by 4, it takes the queue branch and raises the count to 2.
    quarterMinuteTimerAction();
    EXPECT_EQ(QuarterMinuteCounter, 2);
    EXPECT_EQ(ImportExportQueue, Rows{"Export Team"}) << "one job per tick, its head freed once";
    EXPECT_TRUE(CXServerResendAllowed);
    EXPECT_EQ(DistributionPassword, "team password");
}

// "Export Team" names a job that exists, but as an importer, so type and name must both match.
// Such a head is removed without starting the next one in the same tick, so two bad heads cost two
// ticks before "Import team" runs.
TEST_F(SchedulerTest, QueueStepDropsHeadsWithoutAJobOnePerTickSilently) {
    addJob("Team", "Import", "file://");
    ImportExportQueue = {"Export Team", "Export Gone", "Import team"};
    for (int tick = 1; tick <= 2; ++tick) {
        queueStep();
        EXPECT_EQ(ImportExportQueue.size(), 3u - tick);
        EXPECT_NE(DistributionPassword, "team password") << "nothing started";
    }
    EXPECT_TRUE(monitorLines().empty());
    queueStep();
    EXPECT_TRUE(ImportExportQueue.empty());
    EXPECT_EQ(DistributionPassword, "team password") << "the type and name match letter case aside";
}

TEST_F(SchedulerTest, QueueStepWritesEachKindsStartLines) {
    at(9, 7, 3);
    const std::string stamp = Module1::timeDateStamp();
    const std::string separator(48, '-');
    // An exporter has no path to show for a web address, so its File Path line ends empty, in line
    // with what exportDestinationText gives for such a job.
    addJob("Team", "Export", "http://example.test/x.cxd");
    addJob("Web", "Import", "http://");
    addJob("XXXCXServerSyncDownloadXXX", "Import", "CXServe");
    addJob("XXXOnlineSyncDownloadXXX", "Import", "Quillon");
    addJob("XXXOnlineSyncUploadXXX", "Export", "Quillon");
    const struct {
        std::string item;
        Rows lines;
    } cases[] = {
        {"Export Team",
         {separator, "Auto-Distribution - Performing export under 'Team' at " + stamp,
          "Auto-Distribution - File Path: "}},
        {"Import Web",
         {separator, "Auto-Distribution - Performing import under 'Web' at " + stamp,
          "Auto-Distribution - File Path: http://"}},
        {"Import XXXCXServerSyncDownloadXXX",
         {separator, "CXServerSync - Performing import under 'CXServer' sync at " + stamp}},
        {"Import XXXOnlineSyncDownloadXXX",
         {separator, "OnlineSync - Performing online sync at " + stamp}},
        {"Export XXXOnlineSyncUploadXXX", {}},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the comparison below sees the lines of one start. The upload
        // half of an online sync must leave it empty, as the download has already announced the
        // sync.
        clearMonitor();
        ImportExportQueue = {c.item};
        queueStep();
        EXPECT_EQ(monitorLines(), c.lines) << c.item;
        EXPECT_TRUE(ImportExportQueue.empty()) << c.item << ": its locations run nothing";
    }
}

// A job is due when the minute count divides evenly by its period: 600 does by 10, 15 and 60, but
// leaves 15 by 45. A period of 0 or one that is no number must not be due here, nor stop the jobs
// after it.
TEST_F(SchedulerTest, DueJobsByPeriodAtMinute600) {
    const struct {
        std::string every;
        bool due;
    } cases[] = {{"Every 10", true},  {"Every 15", true},      {"Every 60", true},
                 {"Every 45", false}, {"Every 0", false},      {"Every often", false},
                 {"Manually", false}, {"OnEveryChange", false}};
    // The period doubles as the job's name, so the queue items show directly which periods were
    // found due.
    for (const auto& c : cases)
        addJob(c.every, "Import", "file://", "", c.every);
    MinuteCounter = 600;
    scheduleStep();
    Rows expected;
    for (const auto& c : cases)
        if (c.due) expected.push_back("Import " + c.every);
    EXPECT_EQ(ImportExportQueue, expected);

    ImportExportQueue.clear();
    // At minute 0 the test of the period passes for "Every 0" and "Every often" too. "Manually"
    // and "OnEveryChange" stay out even so, as they are no periods.
    MinuteCounter = 0;
    scheduleStep();
    EXPECT_EQ(ImportExportQueue, (Rows{"Import Every 10", "Import Every 15", "Import Every 60",
                                       "Import Every 45", "Import Every 0", "Import Every often"}))
        << "at minute 0 every periodic job is due";
}

// Walks one exporter and one importer through four due minutes: queued, still waiting, bypassed,
// and queued again after a change. The file is not written at any point, so the bypass rests on
// ExportedSinceChangeList and not on a file being there.
TEST_F(SchedulerTest, AnUnchangedExporterIsBypassedUntilAServiceOfItsCategoryChanges) {
    at(9, 7, 3);
    const std::string stamp = Module1::timeDateStamp();
    const fw::FolderItem file = folder_.item().child("team.cxd");
    addJob("Team", "Export", fileLocationText(file), "Work", "Every 10");
    addJob("Feed", "Import", "http://example.test/f.cxd", "", "Every 10");

    MinuteCounter = 10;
    scheduleStep();
    EXPECT_EQ(ImportExportQueue, (Rows{"Export Team", "Import Feed"}));
    EXPECT_EQ(monitorLines(), (Rows{queueLine("Team", "export"), queueLine("Feed", "import")}));

    clearMonitor();
    // Both items are still in the queue, so nothing is added and no line is written. A slow job
    // therefore can't pile up copies of itself.
    MinuteCounter = 20;
    scheduleStep();
    EXPECT_EQ(ImportExportQueue.size(), 2u) << "items still waiting get no second one";
    EXPECT_TRUE(monitorLines().empty());
    // Queueing put both names on the list, the importer's included, but the next due minute shows
    // that it holds back exporters alone.
    EXPECT_EQ(ExportedSinceChangeList, (Rows{"Team", "Feed"}));

    // Emptying the queue stands in for both jobs having run, so what keeps Team out now is the
    // list and no longer a waiting item.
    ImportExportQueue.clear();
    MinuteCounter = 30;
    scheduleStep();
    EXPECT_EQ(ImportExportQueue, Rows{"Import Feed"})
        << "an importer is queued at every due minute";
    // The queueing line is written before the bypass is decided, so it appears for Team although
    // no item is queued. Its presence in the monitor does not prove that an export ran.
    EXPECT_EQ(monitorLines(),
              (Rows{"Auto-Distribution - Queueing exporter 'Team'", std::string(48, '-'),
                    "Auto-Distribution - Performing export under 'Team' at " + stamp,
                    "Auto-Distribution - File Path: " + file.path(),
                    "Auto-Distribution - File has already been exported (and no service changes "
                    "have been made) - bypassing export under 'Team'",
                    queueLine("Feed", "import")}));

    // A save in its category takes it off the list; the next due minute
    // queues it again.
    ImportExportQueue.clear();
    // Team is the first entry, as the check after minute 20 showed.
    ExportedSinceChangeList.erase(ExportedSinceChangeList.begin());
    MinuteCounter = 40;
    scheduleStep();
    EXPECT_EQ(ImportExportQueue, (Rows{"Export Team", "Import Feed"}));
}

// Timed jobs belong to the default account, whose name is compared letter case aside. In the two
// cases that queue nothing, the minute count still goes from 10 to 11, so switching distribution
// back on finds the count in step with the clock.
TEST_F(SchedulerTest, MinuteStepQueuesForTheDefaultAccountWithAutoDistributionOnly) {
    addJob("Feed", "Import", "file://", "", "Every 10");
    const struct {
        std::string account;
        bool enabled, queues;
    } cases[] = {{"Default", true, true},
                 {"default", true, true},
                 {"Default", false, false},
                 {"Robin", true, false}};
    for (const auto& c : cases) {
        ImportExportQueue.clear();
        Store::currentUserName = c.account;
        Store::enableAutoDistribution = c.enabled;
        MinuteCounter = 10;
        // A quarter count of 4 makes this tick a minute step; with any count not divisible by 4
        // the action would work on the queue.
        QuarterMinuteCounter = 4;
        quarterMinuteTimerAction();
        EXPECT_EQ(!ImportExportQueue.empty(), c.queues) << c.account << " " << c.enabled;
        EXPECT_EQ(MinuteCounter, 11);
        EXPECT_EQ(QuarterMinuteCounter, 5);
    }
}

// From 1:00pm on, 12 is added, so "9:30pm" is 21:30, while "12:00pm" is noon and stays 12. An
// empty text gives 0:00 and so means midnight.
TEST_F(SchedulerTest, SyncTimesOfTheDailyPopup) {
    const struct {
        std::string text;
        int hour, minute;
    } cases[] = {{"7:00am", 7, 0},   {"11:00am", 11, 0}, {"12:00pm", 12, 0}, {"1:00pm", 13, 0},
                 {"11:00pm", 23, 0}, {"3:00am", 3, 0},   {"", 0, 0},         {"9:30pm", 21, 30}};
    for (const auto& c : cases) {
        const TimeOfDay time = onlineSyncTimeOfDay(c.text);
        EXPECT_EQ(time.hour, c.hour) << c.text;
        EXPECT_EQ(time.minute, c.minute) << c.text;
    }
}

// A sync is due when the time of day has passed and the last stamp lies before today's sync time.
// With "12:00pm", a stamp of 12.1 hours is 12:06 today and holds it back, while 8 hours is earlier
// and lets it fire. For "3:00am", -20 hours is 4:00 yesterday, so it fires.
TEST_F(SchedulerTest, TheDailyCheckFiresOncePerDayAfterItsTime) {
    Store::onlineSyncEveryDay = true;
    Store::currentUserName = "Robin";  // the daily check runs for every account
    const struct {
        std::string time;
        int hour, minute;
        double stamp;  // 0, or hours after midnight of that day
        bool fires;
    } cases[] = {
        {"3:00pm", 9, 0, 0, true},         // a stamp of 0 fires at any time
        {"12:00pm", 12, 1, 8, true},       // after 12:00 with an older stamp
        {"12:00pm", 11, 59, 8, false},     // not yet
        {"12:00pm", 12, 30, 12.1, false},  // fired today already
        {"11:00pm", 23, 1, 1, true},
        {"3:00am", 3, 1, -20, true},  // last fired yesterday
        {"", 0, 1, -1, true},         // an empty time is midnight
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time + " at " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
        ImportExportQueue.clear();
        // Emptied for each case, so the size of 2 checked below is the pair this round set up and
        // not one left from the round before.
        clearJobTable();
        at(c.hour, c.minute, 45);
        const double midnight = fw::Date::fromParts(2026, 3, 5).totalSeconds();
        Store::onlineSyncTime = c.time;
        // A plain 0 is passed through unchanged, since it has its own meaning; adding midnight to
        // it would turn it into an ordinary stamp of today.
        Store::lastOnlineSyncTimeStamp = c.stamp == 0 ? 0 : midnight + c.stamp * 3600;
        const double before = Store::lastOnlineSyncTimeStamp;
        MinuteCounter = 5;
        minuteStep(fw::Date());
        if (c.fires) {
            // The stamp becomes the current time, later than today's sync time or at least no
            // longer 0, which keeps the following minute steps from queueing the sync again.
            EXPECT_EQ(Store::lastOnlineSyncTimeStamp, clock_.totalSeconds());
            EXPECT_EQ(ImportExportQueue, Rows{"Import XXXOnlineSyncDownloadXXX"});
            EXPECT_EQ(ImportExportName.size(), 2u);
        } else {
            EXPECT_EQ(Store::lastOnlineSyncTimeStamp, before);
            EXPECT_TRUE(ImportExportQueue.empty());
        }
    }
    // The monitor is not cleared between the cases, so this looks at its last line, written by the
    // final case, which fires.
    EXPECT_EQ(monitorLines().back(), "OnlineSync - Queueing sync for user: Robin");
}

// With the vault closed the check leaves the stamp at 0, so the sync can still run once the vault
// is open. With unusable settings the stamp is set before they are refused, so the complaint comes
// once a day and not at every minute step.
TEST_F(SchedulerTest, TheDailyCheckNeedsTheVaultAndSoundSettings) {
    Store::onlineSyncEveryDay = true;
    Store::lastOnlineSyncTimeStamp = 0;
    Store::isVaultLoaded = false;
    minuteStep(fw::Date());
    EXPECT_EQ(Store::lastOnlineSyncTimeStamp, 0.0);
    EXPECT_TRUE(ImportExportQueue.empty());

    Store::isVaultLoaded = true;
    OnlineSync::onlineSyncUsername = "short";
    minuteStep(fw::Date());
    EXPECT_EQ(Store::lastOnlineSyncTimeStamp, clock_.totalSeconds())
        << "the stamp is set all the same";
    EXPECT_TRUE(ImportExportQueue.empty());
    EXPECT_EQ(monitorLines(),
              Rows{"OnlineSync - OnlineSyncUsername, OnlineSyncPassword or "
                   "OnlineEncryptSyncPassword not setup correctly for user: Default. Terminating "
                   "sync."});
    Store::onlineSyncEveryDay = false;
}

// Timers, counters, queue and the pending flag are all set to busy values first, so that each
// check shows a real reset. An item or a running timer left over would act under the next account.
TEST_F(SchedulerTest, LeavingAnAccountStopsEverything) {
    MainWindow& main = MainWindow_ImplicitInstance();
    main.QuarterMinuteTimer.setMode(fw::Timer::Mode::Multiple);
    main.ImportTimeoutTimer.setMode(fw::Timer::Mode::Single);
    ImportExportQueue = {"Export Team"};
    MinuteCounter = 600;
    QuarterMinuteCounter = 7;
    RequestPending = true;
    // Clearing RequestPending matters as much as stopping the timers: left true, it would hold
    // back the queue of the next account, as the queue step refuses to start anything while it is
    // set.
    stopDistributionActivity();
    EXPECT_EQ(main.QuarterMinuteTimer.mode(), fw::Timer::Mode::Off);
    EXPECT_EQ(main.ImportTimeoutTimer.mode(), fw::Timer::Mode::Off);
    EXPECT_TRUE(ImportExportQueue.empty());
    EXPECT_EQ(MinuteCounter, 0);
    EXPECT_EQ(QuarterMinuteCounter, 0);
    EXPECT_FALSE(RequestPending);
}

}  // namespace
}  // namespace distributiontest
