#pragma once
// The automatic update: fetches the signed update list from the maker's server, offers its files,
// keeps the current program and makes a backup on request, downloads the chosen files into the
// data folder (each streamed into a temporary file, checked against the list's SHA-256 and only
// then put in place) and arranges for a downloaded installer to run.
//
// TAutoAktualizacja holds the whole flow without widgets; every question and message goes
// through the message functions. The five-page wizard over it is TeAutoAktualizacja
// (online/okna/autoakt.h).
#include <QObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "online/lista_aktualizacji.h"


namespace qor {

class KlientHttp;
// What ends the program after a downloaded installer started in the fast mode (tests replace it).
void UstawZakonczenieProgramu(std::function<void()> f);
// The one-shot autostart entry that runs a downloaded installer at the next log-in:
// <config>/autostart/okrevia-aktualizacja-<name>.desktop beside the environment's configuration
// folder, one per program file, so two installers never overwrite each other's entry.
QString PlikAutostartuAktualizacji(const QString& nazwaPliku);
// The entry's text: at the log-in it first deletes itself (`wpis`, its own path), then starts the
// installer with " -o " and the data folder, so it runs once.
QString WpisAutostartu(const QString& instalator, const QString& folderDanych, const QString& wpis);
// Whether a downloaded file is a program file: its name ends with ".exe" (any case), or it is an
// executable carrying the program-names section.
bool PlikProgramu(const QString& sciezka);
// The tail of every failed list: a line break and where else to get the programs.
QString OgonBleduListy();

class TAutoAktualizacja : public QObject {
    Q_OBJECT
public:
    explicit TAutoAktualizacja(const QString& produkt, QObject* parent = nullptr);
    ~TAutoAktualizacja() override;

    const QString& Produkt() const { return produkt_; }
    int OstatniDzien() const { return ostatniDzien_; }

    // The list: the list and its signature, checked, saved as "a.qor" in the data folder and read,
    // then the date of every file. False after a failure (its message shown with the tail).
    bool PobierzListe();
    const ListaAktualizacji& Lista() const { return lista_; }
    // Without messages (the contact's check of a newer version): a failure is only remembered.
    void UstawCicho(bool cicho) { cicho_ = cicho; }
    // The headline of the last failed list's message and its reason (may be empty), without the
    // common tail.
    const QString& OstatniBlad() const { return ostatniBlad_; }
    const QString& OstatniPowod() const { return ostatniPowod_; }
    QString Informacja() const { return TekstInformacji(lista_.informacja); }
    QList<double> DatyPlikow() const { return daty_; }
    QStringList EtykietyPlikow() const;
    // A random item of the server combo box of `ile` items (the fixed first one included).
    static int LosowySerwer(int ile);

    // Before the downloads: keep the running program, make the big backup.
    bool PrzygotujAktualizacje(bool zachowajProgram, bool kopiaZapasowa);

    struct Opcje {
        int serwer = 0; // the item of the server combo box
        QString host;   // its hidden key
        bool szybko = false;
    };
    // The chosen files in list order; returns how many were downloaded.
    int PobierzWybrane(const QList<int>& indeksy, const Opcje& o);
    bool PobierzPlik(const PlikAktualizacji& p, const Opcje& o);

    // The close button: aborts what runs and starts nothing more.
    void Zamknij();
    bool Zamkniety() const { return zamkniety_; }
    bool Trwa() const { return trwa_; }

Q_SIGNALS:
    void status(const QString& tekst);
    void postep(const QString& tekst, qint64 odebrano, qint64 razem);
    void plik(const QString& nazwa, const QString& adres);

private:
    bool porazkaListy(const QString& tekst, const QString& powod = QString());
    QString produkt_;
    int ostatniDzien_ = 0;
    KlientHttp* klient_;
    ListaAktualizacji lista_;
    QList<double> daty_;
    QString ostatniBlad_, ostatniPowod_;
    bool zamkniety_ = false;
    bool trwa_ = false;
    bool cicho_ = false;
};

} // namespace qor
