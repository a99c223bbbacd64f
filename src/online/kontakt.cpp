#include "online/kontakt.h"

#include "app/nazwa_aplikacji.h"
#include "online/aktualizacja.h"
#include "online/konfiguracja.h"
#include "online/poczta.h"
#include "persistence/blad.h"
#include "persistence/komunikaty.h"
#include "persistence/slownie.h"
#include "persistence/tekst.h"
#include "persistence/zegar.h"
#include "print/czcionki.h"
#include "print/wydruk.h"

namespace qor {

QDate DataWersji(const QString& wersja)
{
    const QStringList cz = wersja.trimmed().split(u'.');
    if (cz.size() < 3) return {};
    bool ok1 = false, ok2 = false, ok3 = false;
    const int r = cz[0].toInt(&ok1), m = cz[1].toInt(&ok2), d = cz[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3) return {};
    int rok = 0;
    if (r == 99) rok = 1999;
    else if (r >= 200 && r <= 299) rok = 1800 + r;
    else return {};
    if (m < 1 || m > 12 || d < 1 || d > 31) return {};
    const QDate w(rok, m, d);
    return w.isValid() ? w : QDate();
}

bool WersjaAktualna(const QString& wersja, const QDate& dzis)
{
    const QDate d = DataWersji(wersja);
    if (d.isValid()) return dzis < d.addDays(45);
    return dzis < QDate(2002, 12, 31);
}

bool WersjaAktualna() { return WersjaAktualna(TNazwaAplikacji::programu().Wersja, Zegar::dzis()); }

QString TekstZaStaraWersja(const QString& wersja)
{
    const QDate d = DataWersji(wersja);
    return QStringLiteral("Zanim skorzystasz z funkcji kontaktu technicznego, pobierz koniecznie nową wersję programu.\r\n") +
           QStringLiteral("Jest bardzo prawdopodobne, że problem, który chciałeś zgłosić, dawno został rozwiązany. Sprawdź też na ") +
           serwis::Witryna() + QStringLiteral(" pod hasłem CO NOWEGO.\r\n") + QStringLiteral("Data programu: ") +
           DataDluga(d.isValid() ? double(DzienNaLiczbe(d)) : 0.0);
}

bool ListaOferujeNowszaWersje(const QString& produkt, const QDate& dataProgramu)
{
    TAutoAktualizacja lista(produkt);
    lista.UstawCicho(true); // the contact's check says nothing of its own
    if (!lista.PobierzListe()) return false;
    // Later than the whole release day: a file of the same day is this build.
    const double poDniuWydania = double(DzienNaLiczbe(dataProgramu.isValid() ? dataProgramu.addDays(1) : QDate(2002, 12, 31)));
    const QList<double> daty = lista.DatyPlikow();
    for (int i = 0; i < daty.size(); ++i)
        if (lista.Lista().pliki.value(i).bezpieczna && daty[i] >= poDniuWydania) return true;
    return false;
}

void SprawdzWersjeDlaKontaktu(const QString& produkt)
{
    if (WersjaAktualna()) return;
    const QString wersja = TNazwaAplikacji::programu().Wersja;
    if (ListaOferujeNowszaWersje(produkt, DataWersji(wersja))) ZglosBlad(TekstZaStaraWersja(wersja));
}

QString TematKontaktu(int wybor)
{
    if (wybor == 0) return QStringLiteral("Kontakt techniczny");
    if (wybor == 2) return QStringLiteral("Złota Rybka");
    return QStringLiteral("Kontakt ogólny");
}

QString SkomponujWiadomosc(const SkladnikiKontaktu& s)
{
    const QString nl = QStringLiteral("\r\n");
    QString w = QStringLiteral("<br><center><titlefont>Studio QOR: ") + s.temat + QStringLiteral("<textfont><br>") +
                QStringLiteral("wygenerowano dnia: <b>[DATA]</b><br><left><hr>");
    w += nl + QStringLiteral("-") + nl + QStringLiteral("<left><textFont><b>Treść wiadomości:</b><br>") + s.tresc + QStringLiteral("<hr>");
    w += nl + QStringLiteral("-") + nl + QStringLiteral("<hr><textfont>wysyłający:<br>");
    for (const auto& [etykieta, wartosc] : s.nadawca) w += SafeFormat(u"%s:   <b>%s</b>", etykieta, wartosc) + nl;
    w += nl + QStringLiteral("-") + nl + QStringLiteral("<opisfont></i><hr>informacje techniczne:<br>");
    for (const auto& [nazwa, wartosc] : s.techniczne) w += SafeFormat(u"%s:   <b>%s</b>", nazwa, wartosc) + nl;
    SkrotyZnacznikow(w);
    for (const auto& [nazwa, tekst] : s.kontrolki)
        if (!nazwa.isEmpty()) ZamienWszystko(QStringLiteral("[") + nazwa + QStringLiteral("]"), tekst, w);
    return w;
}

QString NaglowekFaksu()
{
    return QStringLiteral("<textfont><b>WYSŁAĆ FAKSEM! <b>") + serwis::NumeryFaksu() + QStringLiteral("</b> lub pocztą: ") +
           serwis::AdresPocztowy() + QStringLiteral("</b><hr>");
}

QStringList EtykietyDanych()
{
    return {QStringLiteral("Imię"),    QStringLiteral("Nazwisko"), QStringLiteral("Firma"),  QStringLiteral("Adres"),
            QStringLiteral("Kod"),     QStringLiteral("Miasto"),   QStringLiteral("E-mail"), QStringLiteral("WWW"),
            QStringLiteral("Telefon"), QStringLiteral("Faks"),     QStringLiteral("Bank"),   QStringLiteral("Numer konta"),
            QStringLiteral("NIP"),     QStringLiteral("Regon")};
}

QList<int> WymaganeDane() { return {0, 1, 3, 5, 6}; }

bool DaneKompletne(const QStringList& dane)
{
    const bool dobre = dane.value(0).size() >= 2 && dane.value(1).size() >= 3 && dane.value(3).size() >= 6 && dane.value(5).size() >= 4;
    if (!dobre) Komunikat(QStringLiteral("Musisz podać wszystkie dane poprawnie!\r\nWymagane są: imię, nazwisko, adres i miasto!"));
    return dobre;
}

void TKontaktTechniczny::SprawdzStrone(int strona) const
{
    switch (strona) {
    case 0:
        if (temat < 0)
            ZglosBlad(
                QStringLiteral("Wybierz rodzaj wiadomości!\r\nJeśli nie wiesz, na co się zdecydować, wybierz „zamówienia i marketing”."));
        break;
    case 1:
        if (!PoprawnyEmail(dane.value(6))) ZglosBlad(QStringLiteral("Musisz podać poprawny adres e-mail!"));
        if (!DaneKompletne(dane)) ZglosBlad(QStringLiteral("Musisz podać wszystkie wymagane dane!"));
        break;
    case 3:
        if (tresc.size() < 5) ZglosBlad(QStringLiteral("Nie wpisałeś żadnego tekstu!"));
        break;
    default: break;
    }
}

bool TKontaktTechniczny::Wyslij(const QString& wiadomosc) const
{
    if (wysylka == Druk) {
        const QString doDruku = NaglowekFaksu() + QStringLiteral("\r\n") + wiadomosc;
        const QFont czcionka = CzcionkaSlotu(SlotCzcionki::TextFont).font;
        if (!DrukujTekst(QStringLiteral("Wiadomość dla QOR"), doDruku, &czcionka, true, 0, 3, 10)) return false; // only previewed
        Komunikat(QStringLiteral("Wyślij wydruk do QOR faksem lub pocztą. Adres i numer faksu znajdziesz na górze wydruku.\r\n") +
                  QStringLiteral("Odpowiedź prześlemy tą samą drogą w ciągu kilkunastu dni."));
        return true;
    }
    if (wysylka != Poczta)
        ZglosBlad(
            QStringLiteral("Wybierz formę przesłania informacji do QOR!\r\nMasz do wyboru kilka opcji, najszybciej będzie internetem."));
    const QString tekst = ZnacznikiNaTekst(wiadomosc);
    const QString tytul = produkt_ + QStringLiteral(" - ") + TematKontaktu(temat);
    // The transliteration flag as the framework sets it; the UTF-8 hand-over sends the letters as written.
    if (!WyslijPoczta(tekst, QString(), tytul, true, serwis::AdresPomocyTechnicznej(), QStringLiteral("Studio QOR"))) return false;
    Komunikat(QStringLiteral("Wiadomość została przekazana do Twojego programu pocztowego. Zostanie wysłana przy okazji.\r\n") +
              QStringLiteral("Jeśli wszystko pójdzie OK i wiadomość do nas dotrze, ") +
              QStringLiteral("spodziewaj się odpowiedzi w ciągu kilku lub kilkunastu dni."));
    return true;
}

} // namespace qor
