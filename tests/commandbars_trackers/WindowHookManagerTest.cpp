// The window hook manager: clients asked from the last registered, their
// answers, the window's own procedure, unhooking by the window's end and by
// RemoveAll, and clients that unhook themselves and others while asked.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CXTPWindowHookManager.h"
#include "Framework.h"
#include "TrackerTestWindows.h"

namespace {

// The message CountingWindow counts; LoggingClient logs and answers only this one, apart from
// logging WM_NCDESTROY.
const UINT kTest = CountingWindow::kTestMessage;

// Answers kTest with a fixed answer and writes its id into a shared log.
class LoggingClient : public CXTPWindowHookClient {
public:
    // nAnswer is what OnHookMessage returns. The first test's cases show its meaning. With 0, the
    // next client and the window are still asked. With 2, no further client is asked but the
    // window still is. With 1, neither is asked and lResult becomes the message's result.
    LoggingClient(int nId, std::vector<int>& log, int nAnswer = 0, LRESULT lResult = 0)
        : m_nId(nId), m_log(log), m_nAnswer(nAnswer), m_lResult(lResult)
    {
    }
    int OnHookMessage(HWND, UINT nMessage, WPARAM& wParam, LPARAM&, LRESULT& lResult) override
    {
        // WM_NCDESTROY is logged as the negative id, so client 1 writes -1 and the entry cannot be
        // taken for its kTest entry.
        if (nMessage == WM_NCDESTROY)
            m_log.push_back(-m_nId);
        if (nMessage != kTest)
            return 0;
        m_log.push_back(m_nId);
        // Zero means leave wParam alone. Since wParam is a reference, a new value reaches the
        // clients asked after this one and the window's own procedure.
        if (m_wParamNew)
            wParam = m_wParamNew;
        // lResult is written only for answer 1, the one case where the manager returns it instead
        // of calling the window.
        if (m_nAnswer == 1)
            lResult = m_lResult;
        // The action may delete this client: nothing of it is touched after.
        const int nAnswer = m_nAnswer;
        if (m_onMessage) {
            // The action is copied before it runs, because deleting this client during the action
            // would destroy m_onMessage while it is still executing.
            std::function<void()> onMessage = m_onMessage;
            onMessage();
        }
        return nAnswer;
    }

    int m_nId;
    // A reference, so the vector must outlive the client; every test keeps it in the same scope.
    std::vector<int>& m_log;
    int m_nAnswer;
    LRESULT m_lResult;
    WPARAM m_wParamNew = 0;
    std::function<void()> m_onMessage;
};

// The manager is a single shared instance, so every test removes its clients before they go out of
// scope.
CXTPWindowHookManager& Manager()
{
    return CXTPWindowHookManager::Instance();
}

// The current window procedure; the tests compare it with OwnProcedure to see whether the manager
// still has the window subclassed.
WNDPROC ProcedureOf(HWND hWnd)
{
    return reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
}

} // namespace

TEST(WindowHookManager, TwoClientsAreAskedLaterFirstAndTheirAnswersDecide)
{
    // One row per pair of answers: the earlier client (id 1, lResult 9) and the later one (id 2,
    // lResult 5).
    struct Case {
        int nEarlier, nLater;          // answers
        std::vector<int> asked;        // ids in the order asked
        int nOwnCalls;                 // the window's own procedure
        LRESULT lResult;
    };
    // In the fourth row the later client answers 1, so only 2 is logged, the window is skipped and
    // its 5 comes back. In the fifth row the earlier client answers 1, so both are logged and its
    // 9 comes back. In the second row answer 2 stops before client 1, yet the window still runs.
    const Case cases[] = {
        {0, 0, {2, 1}, 1, CountingWindow::kOwnResult},
        {0, 2, {2}, 1, CountingWindow::kOwnResult},
        {2, 0, {2, 1}, 1, CountingWindow::kOwnResult},
        {0, 1, {2}, 0, 5},
        {1, 0, {2, 1}, 0, 9},
    };
    for (const Case& c : cases) {
        CountingWindow window;
        std::vector<int> log;
        LoggingClient earlier(1, log, c.nEarlier, 9);
        LoggingClient later(2, log, c.nLater, 5);
        Manager().SetHook(window.Handle(), &earlier);
        Manager().SetHook(window.Handle(), &later);
        // Registering the earlier client again neither adds a second entry nor moves it ahead of
        // the later one, since the expected order stays 2 then 1.
        Manager().SetHook(window.Handle(), &earlier);   // listed already: asked once

        LRESULT lResult = ::SendMessageW(window.Handle(), kTest, 0, 0);

        EXPECT_EQ(log, c.asked) << c.nEarlier << "/" << c.nLater;
        EXPECT_EQ(window.Count(kTest), c.nOwnCalls) << c.nEarlier << "/" << c.nLater;
        EXPECT_EQ(lResult, c.lResult) << c.nEarlier << "/" << c.nLater;
        // Both clients are removed before they leave scope at the end of the iteration, so the
        // shared manager keeps no pointer to them.
        Manager().RemoveAll(&earlier);
        Manager().RemoveAll(&later);
    }
}

TEST(WindowHookManager, ClientsMayChangeTheParametersTheWindowSees)
{
    CountingWindow window;
    std::vector<int> log;
    LoggingClient client(1, log);
    client.m_wParamNew = 42;
    Manager().SetHook(window.Handle(), &client);

    ::SendMessageW(window.Handle(), kTest, 3, 0);

    // The message was sent with wParam 3; the window saw the client's 42 instead.
    EXPECT_EQ(window.m_wParamSeen, 42u);
    Manager().RemoveHook(window.Handle(), &client);
}

TEST(WindowHookManager, TheLastClientRemovedPutsTheWindowProcedureBack)
{
    CountingWindow window;
    std::vector<int> log;
    LoggingClient first(1, log), second(2, log);
    Manager().SetHook(window.Handle(), &first);
    Manager().SetHook(window.Handle(), &second);
    // While any client is registered, the window runs the manager's procedure rather than its own.
    EXPECT_NE(ProcedureOf(window.Handle()), window.OwnProcedure());

    Manager().RemoveHook(window.Handle(), &second);
    // Removing one of two clients keeps the subclass in place.
    EXPECT_NE(ProcedureOf(window.Handle()), window.OwnProcedure());
    ::SendMessageW(window.Handle(), kTest, 0, 0);
    EXPECT_EQ(log, (std::vector<int>{1}));

    Manager().RemoveHook(window.Handle(), &first);
    EXPECT_EQ(ProcedureOf(window.Handle()), window.OwnProcedure());
    // Once the last client is gone, the manager also drops its entry for the window.
    EXPECT_EQ(Manager().Lookup(window.Handle()), nullptr);
    ::SendMessageW(window.Handle(), kTest, 0, 0);
    EXPECT_EQ(log.size(), 1u);
    // Both sends reached the window, but only the first went through a client.
    EXPECT_EQ(window.Count(kTest), 2);
}

TEST(WindowHookManager, DestroyingTheWindowUnhooksItWithoutRemoveHook)
{
    CountingWindow window;
    std::vector<int> log;
    LoggingClient client(1, log);
    Manager().SetHook(window.Handle(), &client);
    HWND hWnd = window.Handle();

    window.Destroy();

    // Destroying the window alone removed the manager's entry for it.
    EXPECT_EQ(Manager().Lookup(hWnd), nullptr);
    EXPECT_TRUE(log.empty());   // WM_NCDESTROY goes straight to the window
    EXPECT_EQ(window.Count(WM_NCDESTROY), 1);
    // Nothing is left for a later RemoveHook or RemoveAll to trip over.
    Manager().RemoveHook(hWnd, &client);
    Manager().RemoveAll(&client);
}

TEST(WindowHookManager, RemoveAllUnhooksTheClientEverywhereAndKeepsOthers)
{
    CountingWindow shared, alone;
    std::vector<int> log;
    LoggingClient client(1, log), other(2, log);
    Manager().SetHook(shared.Handle(), &other);
    Manager().SetHook(shared.Handle(), &client);
    Manager().SetHook(alone.Handle(), &client);

    // One call removes the client from both windows.
    Manager().RemoveAll(&client);

    EXPECT_EQ(ProcedureOf(alone.Handle()), alone.OwnProcedure());
    EXPECT_EQ(Manager().Lookup(alone.Handle()), nullptr);
    ::SendMessageW(shared.Handle(), kTest, 0, 0);
    ::SendMessageW(alone.Handle(), kTest, 0, 0);
    // Only the other client, still hooked on the shared window, was asked.
    EXPECT_EQ(log, (std::vector<int>{2}));
    EXPECT_EQ(shared.Count(kTest), 1);
    EXPECT_EQ(alone.Count(kTest), 1);
    Manager().RemoveAll(&other);
}

TEST(WindowHookManager, ClientsUnhookingDuringTheirMessageDoNotBreakIt)
{
    // The later client (2) is asked first and removes clients while asked.
    struct Case {
        const char* name;
        // The pointers are passed by reference so an action that deletes a client can set its
        // pointer to null, and the cleanup after the send then skips it.
        std::function<void(HWND, LoggingClient*& pEarlier, LoggingClient*& pLater)> act;
        std::vector<int> asked;
        bool bHookedAfter;
    };
    // In each case client 2 answers 0 and then acts. In the first case client 1 is removed before
    // its turn, so it is never asked and client 2 keeps the window hooked. In the other two cases
    // no client is left.
    const Case cases[] = {
        {"removes the earlier client",
         [](HWND hWnd, LoggingClient*& pEarlier, LoggingClient*&) { Manager().RemoveHook(hWnd, pEarlier); },
         {2}, true},
        {"removes itself and the earlier one, then deletes both",
         [](HWND hWnd, LoggingClient*& pEarlier, LoggingClient*& pLater) {
             // This deletes the very client whose OnHookMessage is running; that method only
             // returns a copied answer afterwards.
             Manager().RemoveHook(hWnd, pLater);
             Manager().RemoveHook(hWnd, pEarlier);
             delete pEarlier;
             pEarlier = nullptr;
             delete pLater;
             pLater = nullptr;
         },
         {2}, false},
        {"removes both through RemoveAll",
         [](HWND, LoggingClient*& pEarlier, LoggingClient*& pLater) {
             Manager().RemoveAll(pLater);
             Manager().RemoveAll(pEarlier);
         },
         {2}, false},
    };
    for (const Case& c : cases) {
        CountingWindow window;
        std::vector<int> log;
        // Both clients are on the heap so the second case can delete them from inside the message.
        auto* pEarlier = new LoggingClient(1, log);
        auto* pLater = new LoggingClient(2, log);
        HWND hWnd = window.Handle();
        // pEarlier and pLater are captured by reference, so nulls written by the action are seen
        // by the cleanup below.
        pLater->m_onMessage = [&c, hWnd, &pEarlier, &pLater] { c.act(hWnd, pEarlier, pLater); };
        Manager().SetHook(hWnd, pEarlier);
        Manager().SetHook(hWnd, pLater);

        LRESULT lResult = ::SendMessageW(hWnd, kTest, 0, 0);

        EXPECT_EQ(log, c.asked) << c.name;
        // Every client answered 0, so the message reached the window and its own result came back.
        EXPECT_EQ(lResult, CountingWindow::kOwnResult) << c.name;
        EXPECT_EQ(window.Count(kTest), 1) << c.name;
        // The window stays hooked only in the first case, where client 2 remains registered.
        EXPECT_EQ(Manager().Lookup(hWnd) != nullptr, c.bHookedAfter) << c.name;
        EXPECT_EQ(ProcedureOf(hWnd) == window.OwnProcedure(), !c.bHookedAfter) << c.name;
        // The window keeps working once its message is over.
        ::SendMessageW(hWnd, kTest, 0, 0);
        EXPECT_EQ(window.Count(kTest), 2) << c.name;
        // Only clients that were not deleted during the message are unregistered; deleting a null
        // pointer afterwards does nothing.
        if (pEarlier)
            Manager().RemoveAll(pEarlier);
        if (pLater)
            Manager().RemoveAll(pLater);
        delete pEarlier;
        delete pLater;
    }
}

TEST(WindowHookManager, AWindowHookedAgainDuringItsMessageStaysHooked)
{
    CountingWindow window;
    std::vector<int> log;
    LoggingClient leaving(1, log), arriving(2, log);
    HWND hWnd = window.Handle();
    // While its own message runs, the only client removes itself and so leaves the window with no
    // clients, then registers another one.
    leaving.m_onMessage = [&] {
        Manager().RemoveHook(hWnd, &leaving);
        Manager().SetHook(hWnd, &arriving);
    };
    Manager().SetHook(hWnd, &leaving);

    ::SendMessageW(hWnd, kTest, 0, 0);
    // The window must still be hooked after the first message, even though it had no clients for a
    // moment inside it.
    ASSERT_NE(Manager().Lookup(hWnd), nullptr);
    EXPECT_NE(ProcedureOf(hWnd), window.OwnProcedure());
    ::SendMessageW(hWnd, kTest, 0, 0);

    // The client added during the first message was not asked for that message, only for the
    // second one.
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_EQ(window.Count(kTest), 2);
    Manager().RemoveAll(&arriving);
    // Removing the last client after its messages are over restores the window's own procedure.
    EXPECT_EQ(ProcedureOf(hWnd), window.OwnProcedure());
}

TEST(WindowHookManager, ClientsSeeTheirMessageAsTheOneBeingHandled)
{
    CountingWindow window;
    std::vector<int> log;
    LoggingClient client(1, log);
    MSG seen{};
    // The current message is captured from inside the client, while the send is being handled.
    client.m_onMessage = [&] { seen = *CWnd::GetCurrentMessage(); };
    Manager().SetHook(window.Handle(), &client);
    // A current message with distinct values, so the test can check it is restored once the send
    // ends.
    const MSG before{reinterpret_cast<HWND>(0x1234), WM_USER + 3, 5, 6, 0, {}};
    CWnd::SetCurrentMessage(before);

    ::SendMessageW(window.Handle(), kTest, 11, 12);

    EXPECT_EQ(seen.hwnd, window.Handle());
    EXPECT_EQ(seen.message, kTest);
    EXPECT_EQ(seen.wParam, 11u);
    EXPECT_EQ(seen.lParam, 12);
    // After the send, the message that was current before it is current again.
    const MSG* pAfter = CWnd::GetCurrentMessage();
    EXPECT_EQ(pAfter->hwnd, before.hwnd);
    EXPECT_EQ(pAfter->message, before.message);
    EXPECT_EQ(pAfter->wParam, before.wParam);
    // The current message is cleared so that no later test sees these values.
    CWnd::SetCurrentMessage(MSG{});
    Manager().RemoveAll(&client);
}

namespace {

// A client that, like a shadow strip, unregisters itself when its window is
// destroyed and then ends. Ending only retires it, so that a later call from
// the manager, which would reach freed memory, is seen and counted instead.
class SelfEndingClient : public CXTPWindowHookClient {
public:
    // Once ended, the client only counts calls and answers 0. Before that it reacts only to
    // WM_DESTROY: it runs the hook, removes itself, then marks itself ended.
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM&, LPARAM&, LRESULT&) override
    {
        if (m_bEnded) {
            ++m_nCallsAfterEnd;
            return 0;
        }
        if (nMessage != WM_DESTROY)
            return 0;
        ++m_nDestroySeen;
        // The hook runs before this client's own removal, so it can end the other client while
        // both are still registered.
        if (m_onDestroy)
            m_onDestroy(hWnd);
        Manager().RemoveHook(hWnd, this);
        m_bEnded = true;
        return 0;
    }
    // Ends it from outside, as the manager ends the other strip of a popup.
    void End(HWND hWnd)
    {
        // Removes the client from the window first, then marks it ended; any later call from the
        // manager is then counted.
        Manager().RemoveHook(hWnd, this);
        m_bEnded = true;
    }

    bool m_bEnded = false;
    int m_nDestroySeen = 0;
    int m_nCallsAfterEnd = 0;
    std::function<void(HWND)> m_onDestroy;
};

// Counts WM_DESTROY.
class DestroyWatcher : public CXTPWindowHookClient {
public:
    int OnHookMessage(HWND, UINT nMessage, WPARAM&, LPARAM&, LRESULT&) override
    {
        if (nMessage == WM_DESTROY)
            ++m_nDestroySeen;
        return 0;
    }
    int m_nDestroySeen = 0;
};

} // namespace

TEST(WindowHookManager, ClientsEndingThemselvesInTheWindowsDestroyAreNeverCalledAgain)
{
    // Two strips of a popup registered after an ordinary client, or alone; the
    // first strip asked may end the other one too.
    struct Case {
        const char* name;
        // The watcher is registered first, so it is asked after both other clients.
        bool bWatcher;        // an ordinary client registered first
        bool bEndsTheOther;   // the later strip ends the earlier one
    };
    const Case cases[] = {
        {"two strips alone", false, false},
        {"two strips after an ordinary client", true, false},
        {"the later strip ends both", false, true},
        {"the later strip ends both, an ordinary client stays", true, true},
    };
    for (const Case& c : cases) {
        CountingWindow window;
        HWND hWnd = window.Handle();
        DestroyWatcher watcher;
        // The later client is asked first for WM_DESTROY.
        SelfEndingClient earlier, later;
        if (c.bWatcher)
            Manager().SetHook(hWnd, &watcher);
        Manager().SetHook(hWnd, &earlier);
        Manager().SetHook(hWnd, &later);
        // The later client ends the earlier one before the earlier one's turn, so the earlier one
        // should see no WM_DESTROY at all.
        if (c.bEndsTheOther)
            later.m_onDestroy = [&earlier](HWND h) { earlier.End(h); };

        window.Destroy();

        EXPECT_EQ(later.m_nDestroySeen, 1) << c.name;
        EXPECT_EQ(earlier.m_nDestroySeen, c.bEndsTheOther ? 0 : 1) << c.name;
        // Zero means the manager never called a client after that client had been removed during
        // the same message.
        EXPECT_EQ(earlier.m_nCallsAfterEnd + later.m_nCallsAfterEnd, 0) << c.name;
        // The watcher is still asked, even though both clients ahead of it removed themselves
        // during that message.
        EXPECT_EQ(watcher.m_nDestroySeen, c.bWatcher ? 1 : 0) << c.name;
        // The window's own procedure saw its whole end, and no entry is left.
        EXPECT_EQ(window.Count(WM_DESTROY), 1) << c.name;
        EXPECT_EQ(window.Count(WM_NCDESTROY), 1) << c.name;
        EXPECT_EQ(Manager().Lookup(hWnd), nullptr) << c.name;
        // The window's end already unhooked the watcher, so this call finds nothing to remove.
        Manager().RemoveAll(&watcher);
    }
}
