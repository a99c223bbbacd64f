#pragma once
// TeDm_Splash: the borderless window with the product name, version and a one-line status,
// shown while the program starts and while long framework jobs run. It hides itself through
// its timer shortly after the last call: one second after it was created or after the last
// KomunikatSplash, 10 ms after KoniecSplash (and, once KoniecSplash has run, 10 ms after
// every later status text). After a progress call it stays until the next status text or end.
//
// The timer keeps its due time on the program's clock (qor::Zegar::ms), so tests move the
// clock and call sprawdzTimer() instead of waiting.
#include <QDateTime>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QTimer;

namespace qor::app {

class TeDm_Splash : public QWidget {
    Q_OBJECT
public:
    explicit TeDm_Splash(QWidget* parent = nullptr);

    // Progress from inside a long job: shows the window when hidden, stops the timer (the
    // window stays until the next status text or end), shows the bar and the estimate of the
    // remaining time, then lets the program process pending events.
    void Postep(int pozycja, int maksimum);

    QLabel* lbCo;
    QLabel* lbProdukt;
    QLabel* lbOpis;
    QLabel* lbWersja;
    QLabel* lbUwagi;
    QProgressBar* ProgressBar1;
    QLabel* lbIleJeszcze;
    QTimer* Timer1;
    QDateTime Start; // invalid when unset

    int interwal() const { return interwal_; }
    bool timerWlaczony() const { return wlaczony_; }
    void ustawInterwal(int ms);
    void wlaczTimer();
    void wylaczTimer();
    // Runs the timer's tick when it is due on the program's clock.
    void sprawdzTimer();
    // Hides the window `ms` from now (the interval itself stays as it is).
    void ukryjZa(int ms);

private:
    void tykniecie();
    int interwal_ = 1000;
    bool wlaczony_ = false;
    qint64 termin_ = 0;
};

// The four operations of the splash window.
void PokazSplash();
void KomunikatSplash(const QString& tekst);
void PostepSplash(int pozycja, int maksimum);
void KoniecSplash();
// The window (nullptr until the first call).
TeDm_Splash* Splash();
// What KoniecSplash runs when loading has ended (none by itself; the data sets set it).
void UstawAkcjeKoncaLadowania(std::function<void()> akcja);
// Destroys the window (program end, tests).
void ZniszczSplash();

// The duration text (qor::CzasTrwania) of a span in milliseconds: "1 godz. 5 min. 3 sek.", "0,47 sek.".
QString CzasTrwaniaMs(qint64 ms);

} // namespace qor::app
