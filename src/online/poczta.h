#pragma once
// Handing a finished message to the desktop's mail client, and the plausibility checks of e-mail
// and web addresses.
//
// On Linux the hand-over goes through xdg-email (xdg-utils) with the subject, the body and the
// recipient; the mail client sends the message on its own schedule and keeps a copy. The result
// codes keep the meaning of the framework's mail interface: 0 the message was handed over,
// 1 no mail program (xdg-email missing, or it reports that nothing can open "mailto:"),
// 2 any other failure.
#include <QString>
#include <QStringList>

namespace qor {

// True when the mail client accepted the message. Every failure ends in one Polish message,
// OpisBleduPoczty, and the result false; it never raises. The hand-over takes UTF-8, so the
// body goes as written whatever `transliteruj` says (the flag stays for the callers).
bool WyslijPoczta(const QString& tresc, const QString& dodatkowy, const QString& temat, bool transliteruj, const QString& adresOdbiorcy,
                  const QString& nazwaOdbiorcy);
// The message of a failed hand-over: "Nie udało się wysłać!", a line break and why: no mail
// program (code 1, with how to set one), a refused recipient (code 3), anything else (2).
QString OpisBleduPoczty(int kod, const QString& adres);
// Format("%d: %s", code, the text of the code): the texts of the framework's mail interface's
// result codes, for the log and other programs; the user reads OpisBleduPoczty.
QString OpisBleduMapi(int kod);
bool PoprawnyEmail(const QString& tekst);
bool PoprawnyWWW(const QString& tekst);

// ---- the parts of the hand-over ---------------------------------------------------------------

// The note text: body, CR LF, extra text; every empty line becomes one space, every line ends
// with CR LF.
QString TekstNotatki(const QString& tresc, const QString& dodatkowy);
// The recipient name with plain letters, reduced to letters, digits, spaces, "-", "." and "_".
QString NazwaOdbiorcy(const QString& nazwa);
// The arguments given to xdg-email for a message (the body already prepared).
QStringList ArgumentyXdgEmail(const QString& temat, const QString& notatka, const QString& adres);
// Runs xdg-email (found on the PATH) and maps its outcome to the result codes above. The window
// stays responsive meanwhile; a mail program that keeps xdg-email waiting for more than a
// minute has the message open, which counts as handed over.
int PrzekazKlientowiPoczty(const QString& temat, const QString& notatka, const QString& adres);

} // namespace qor
