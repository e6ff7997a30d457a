// quorlen_demosoggetti <sistema.db> <SOGGETTI.csv>
// Writes the subjects of the demonstration archive: the studio's professional and
// only user, 180 private clients and two supplier companies, all made up. It is run
// once by hand and its file committed (data/demo/SOGGETTI.csv); the same input
// always gives the same file, so running it again changes nothing. Tax codes come
// from the registry's own calculation on the system folder's municipalities; the
// run stops when a code cannot be computed whole or a figure of the set is off.

#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/Controlli.h"
#include "subjects/fiscalcode/CodiceFiscale.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>

namespace {

// A small generator of our own: the standard library's distributions differ
// between implementations, and the file must not.
class Sequenza {
 public:
  // The seed becomes the state unchanged, so one seed and one order of calls give one sequence. A
  // draw added, removed or moved in main shifts the values of the draws after it and so rewrites
  // much of the file.
  explicit Sequenza(std::uint64_t seme) : stato_(seme) {}
  std::uint32_t prossimo() {
    // Unsigned 64-bit arithmetic wraps modulo 2^64 by the language's rules, so the overflow here
    // is intended and gives the same state on every compiler.
    stato_ = stato_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // The shift keeps the upper 31 bits, so the result lies in 0 .. 2^31-1. The low bits of such a
    // generator repeat after short periods, and fino(), which takes a remainder, would show it.
    return std::uint32_t(stato_ >> 33);
  }
  // n must be positive: zero would divide by zero. A raw value of 25 with n = 10 gives 5.
  int fino(int n) { return int(prossimo() % std::uint32_t(n)); }  // 0 .. n-1
  template <typename T>
  void mescola(QVector<T>& v) {
    // Fisher-Yates from the end: the place i takes an element from 0 .. i, itself included, which
    // is why the bound is i + 1. A vector of n elements costs n - 1 draws, an empty one none.
    for (int i = int(v.size()) - 1; i > 0; --i) std::swap(v[i], v[fino(i + 1)]);
  }

 private:
  // The whole state of the generator; a copy of the object would repeat the same draws, so main
  // uses a single instance and the lambdas and loops share it.
  std::uint64_t stato_;
};

// nati and residenti each add up to 180 over the table, the value of kClienti. Main indexes the
// spread-out lists by client number, so a figure raised for one town must be lowered for another.
struct Citta {
  const char* nome;
  const char* provincia;
  const char* prefisso;
  int nati;
  int residenti;
};

// The fourteen towns: clients born there, clients living there, telephone area code.
const Citta kCitta[] = {
    {"Napoli", "NA", "081", 20, 14},   {"Milano", "MI", "02", 15, 13},     {"Lerici", "SP", "0187", 15, 13},
    {"Udine", "UD", "0432", 14, 7},    {"Torino", "TO", "011", 13, 15},    {"Palermo", "PA", "091", 13, 19},
    {"Carrara", "MS", "0585", 12, 9},  {"Sondrio", "SO", "0342", 12, 11},  {"Genova", "GE", "010", 12, 15},
    {"Firenze", "FI", "055", 12, 19},  {"Sarzana", "SP", "0187", 12, 9},   {"Roma", "RM", "06", 11, 8},
    {"Aosta", "AO", "0165", 10, 20},   {"Bologna", "BO", "051", 9, 8},
};
// Must equal the number of rows of kCitta, since distribuzione() reads the table by index up to
// this bound.
constexpr int kNumeroCitta = 14;
constexpr int kStessaCitta = 19;  // clients living where they were born

// The counts add up to 180 (18 + 18 + 17 + 16 + ... + 6). Main passes the number of rows as a
// literal 14, to be changed together with the table.
const std::pair<const char*, int> kVie[] = {
    {"Via Porrettana", 18}, {"Via Lunigiana", 18}, {"Via Aurelia", 17}, {"Viale della Pace", 16},
    {"Via Provinciale", 16}, {"Via Alta", 15}, {"Via Corta", 15}, {"Via Rinaldi", 12},
    {"Viale Giovanni XXIII", 11}, {"Via Cisa", 11}, {"Viale XXV Aprile", 9}, {"Via Giuncaro", 8},
    {"Viale Dante Alighieri", 8}, {"Parco della Vittoria", 6},
};

// Decades of birth and their clients.
const std::pair<int, int> kDecenni[] = {{1920, 16}, {1930, 27}, {1940, 31}, {1950, 37}, {1960, 44}, {1970, 25}};

// Clients per mail domain, 52 + 43 + 43 + 42 = 180. The totals survive the exchanges main makes to
// avoid a repeated address, since those swap two clients' domains.
const std::pair<const char*, int> kDomini[] = {
    {"example.com", 52}, {"example.net", 43}, {"example.org", 43}, {"posta.example", 42}};

// The size is repeated as the literal 150 in main, which repeats kClienti - 150 surnames, 30 here.
// An array longer than its list of names would end in null pointers.
const char* const kCognomi[150] = {
    "Abate", "Agostini", "Albanese", "Alberti", "Amato", "Andreoli", "Angeli", "Arena", "Baldi", "Barbieri",
    "Bassi", "Battaglia", "Bellini", "Benedetti", "Bernardi", "Bertolini", "Bianchi", "Bonetti", "Borghi", "Bruno",
    "Caputo", "Carbone", "Cardinali", "Caruso", "Casadei", "Castelli", "Cattaneo", "Cavalli", "Ceccarelli", "Cirillo",
    "Colombo", "Conti", "Coppola", "Corsi", "Costa", "Cristiani", "D'Amico", "Dalla Costa", "De Angelis", "De Luca",
    "De Santis", "Del Monte", "Di Stefano", "Donati", "Esposito", "Fabbri", "Fadda", "Farina", "Ferrara", "Ferrari",
    "Ferri", "Fiore", "Fontana", "Franchi", "Galli", "Gallo", "Gatti", "Gentile", "Giordano", "Giuliani",
    "Grassi", "Greco", "Guerra", "Lanza", "Leone", "Lo Russo", "Lombardi", "Longo", "Lucchesi", "Mancini",
    "Marchetti", "Mariani", "Marini", "Martinelli", "Martini", "Masi", "Mazza", "Melis", "Messina", "Milani",
    "Monti", "Morelli", "Moretti", "Negri", "Neri", "Orlando", "Pace", "Palumbo", "Parisi", "Pellegrini",
    "Perini", "Piras", "Poggi", "Porcu", "Ricci", "Rinaldi", "Rizzo", "Romano", "Rossetti", "Rossi",
    "Ruggiero", "Russo", "Sala", "Salvi", "Sanna", "Santoro", "Sartori", "Serra", "Silvestri", "Simonetti",
    "Sorrentino", "Testa", "Tosi", "Valentini", "Vitale", "Zanetti", "Zanella", "Zucchi", "Bellucci", "Benvenuti",
    "Bertelli", "Biagi", "Boschi", "Brambilla", "Calabrese", "Capello", "Carli", "Cocco", "Damiani", "Fabris",
    "Fumagalli", "Gallina", "Ghidini", "Iacono", "La Rosa", "Lazzari", "Maggi", "Mele", "Mosca", "Nardi",
    "Olivieri", "Pagano", "Pastore", "Pozzi", "Rota", "Sarti", "Spada", "Tedesco", "Villa", "Zito",
};

// 56 men's and 40 women's names, some of them double.
const char* const kNomiMaschili[56] = {
    "Alberto", "Alessandro", "Andrea", "Angelo", "Antonio", "Bruno", "Carlo", "Claudio", "Corrado", "Daniele",
    "Davide", "Domenico", "Edoardo", "Emilio", "Enrico", "Fabio", "Federico", "Filippo", "Francesco", "Franco",
    "Giacomo", "Gian Luca", "Gianni", "Giorgio", "Giovanni", "Giulio", "Giuseppe", "Guido", "Lorenzo", "Luca",
    "Luigi", "Marcello", "Mario", "Massimo", "Matteo", "Maurizio", "Michele", "Nicola", "Paolo", "Pier Paolo",
    "Piero", "Raffaele", "Renato", "Riccardo", "Roberto", "Salvatore", "Sergio", "Silvio", "Stefano", "Tommaso",
    "Umberto", "Valerio", "Vincenzo", "Vittorio", "Gian Carlo", "Ugo",
};
// With 72 women for 40 names, the first pass over the shuffled list uses each entry once and the
// second reuses 32 of them.
const char* const kNomiFemminili[40] = {
    "Alessandra", "Anna", "Anna Maria", "Antonella", "Barbara", "Carla", "Caterina", "Chiara", "Cristina",
    "Daniela", "Elena", "Elisabetta", "Francesca", "Gabriella", "Giovanna", "Giulia", "Grazia", "Laura", "Lucia",
    "Luisa", "Marta", "Maria", "Maria Grazia", "Marina", "Monica", "Nadia", "Paola", "Patrizia", "Rita", "Roberta",
    "Rosa", "Sara", "Silvia", "Simona", "Sonia", "Stefania", "Teresa", "Valeria", "Vera", "Rosanna",
};

// The remaining 180 - 108 = 72 clients are women. The town, street, decade and domain tables must
// be refitted if kClienti changes.
constexpr int kClienti = 180, kUomini = 108;
// Clients whose sex the other demonstration rows rely on (code, woman).
const std::pair<int, bool> kSessiFissi[] = {{6, true}, {8, false}, {69, true}, {160, true}};
// The six clients resident in Lerici who have their number as office phone.
constexpr int kTelefoniUfficio = 6;

// A client while it is being made up. Main fills it in stages: name, towns, date and tax code,
// address, and last the code, so a field is meaningful only after its stage.
struct Soggetto {
  QString cognome, nome;
  bool donna = false;
  int nascita = 0, residenza = 0;  // index into kCitta
  QDate data;
  QString via, civico, telefono, email, codiceFiscale;
  // Chooses the column the number goes to: TELUFF1 when true, TELABI1 otherwise.
  bool telefonoUfficio = false;
  // Stays 0 until the sort and the exchanges of codes are over.
  int codice = 0;
};

// The key serves both for ordering and for recognising the same person twice, without regard to
// case. The separator sorts below letters and spaces, so a surname comes before a longer one that
// begins with it: "galli" and its first names precede "gallina". The comparison is by character
// code, not by the machine's locale, so the order is the same everywhere.
QString chiaveOrdine(const QString& cognome, const QString& nome) {
  return cognome.toLower() + QLatin1Char('\x01') + nome.toLower();
}

// Drops spaces and apostrophes, which have no place in the addresses made here: "D'Amico" becomes
// "damico" and "De Luca" becomes "deluca".
QString lettere(const QString& s) {
  QString r;
  for (const QChar c : s)
    if (c.isLetter()) r += c.toLower();
  return r;
}

// Counts from the table's figures, spread over the rows in order.
template <typename F>
QVector<int> distribuzione(int voci, F numero) {
  QVector<int> r;
  // numero(i) is called again at each turn of the loop, so it must return the same figure every
  // time. For the births it gives twenty 0s (Napoli), then fifteen 1s (Milano), and so on; a count
  // of zero adds nothing.
  for (int i = 0; i < voci; ++i)
    for (int k = 0; k < numero(i); ++k) r << i;
  return r;
}

// Appends the check digit to the first ten digits of a VAT number. The argument must hold at least
// ten characters, all digits, since at() and digitValue() are used unchecked.
QString partitaIva(const QString& dieci) {
  int somma = 0;
  for (int i = 0; i < 10; ++i) {
    int c = dieci.at(i).digitValue();
    // Every second digit is doubled, and 9 is taken off a result of two digits, which equals
    // adding them. "0735914021" gives 0+5+3+1+9+2+4+0+2+2 = 28, so the check digit is 2.
    if (i % 2 == 1) {
      c *= 2;
      if (c > 9) c -= 9;
    }
    somma += c;
  }
  // The outer remainder matters when the sum is a multiple of ten: 10 - 0 would otherwise append
  // "10" and make the number twelve digits long.
  return dieci + QString::number((10 - somma % 10) % 10);
}

// Null and empty text stay apart in the file: null gives nothing between the commas, an empty
// string gives a pair of quotes.
QString campoCsv(const QVariant& v) {
  if (v.isNull()) return {};
  QString t = v.toString();
  // Tested before the text is used, because a boolean's own text is "true" or "false" and the file
  // has 1 and 0.
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
  // Inner quotes are doubled and the whole is wrapped, so a"b becomes "a""b". A plain value goes
  // out bare.
  if (t.isEmpty() || t.contains(QLatin1Char(',')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')))
    return QLatin1Char('"') + t.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
  return t;
}

// Returns 1 so that main can report and leave in a single return statement.
int fallisci(const QString& testo) {
  std::fprintf(stderr, "%s\n", qUtf8Printable(testo));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) return fallisci(QStringLiteral("uso: quorlen_demosoggetti <sistema.db> <SOGGETTI.csv>"));
  db::Session sistema(QStringLiteral("sistema"));
  QString e;
  if (!sistema.openFile(QString::fromLocal8Bit(argv[1]), &e)) return fallisci(e);
  // Opened once and shared: the lambda below hands its address to each calculation, so the table
  // and its session must outlive the last of them, the professional's.
  db::Table comuni;
  comuni.setSession(&sistema);
  comuni.setTableName(QStringLiteral("COMUNI"));
  if (!comuni.open(&e)) return fallisci(e);

  // The source of every random choice in the run. The fixed seed is what makes two runs agree.
  Sequenza caso(20181023);
  // Makes a new calculator for each person, so nothing carries over from the previous one. An
  // empty result means failure: the clients' loop answers with another date, the professional's
  // row by stopping the run. It draws nothing from caso.
  auto codiceFiscale = [&](const QString& cognome, const QString& nome, bool donna, const Citta& luogo, const QDate& data) {
    subjects::CodiceFiscale cf;
    cf.setDataSetCOMUNI(&comuni);
    cf.setCognome(cognome);
    cf.setNome(nome);
    cf.setLuogodiNascita(QString::fromUtf8(luogo.nome));
    cf.setProvinciadiNascita(QString::fromUtf8(luogo.provincia));
    // The calculation takes the date as day/month/year text, while the DDINAS column is written
    // year first; the two formats are not interchangeable.
    cf.setDatadiNascita(data.toString(QStringLiteral("dd/MM/yyyy")));
    cf.setSesso(donna ? QStringLiteral("FEMMINILE") : QStringLiteral("MASCHILE"));
    const QString c = cf.Calcola();
    // A code counts as whole only with 16 characters and no space among them.
    return c.size() == 16 && !c.contains(QLatin1Char(' ')) ? c : QString();
  };

  // Sex, then names: every surname once before any comes back, every first name of
  // a sex once before any comes back.
  QVector<Soggetto> clienti(kClienti);
  QVector<bool> donne(kClienti, false);
  // Setting a fixed number of flags and shuffling them gives exactly 72 women; drawing the sex
  // client by client would give 72 only on average.
  for (int i = kUomini; i < kClienti; ++i) donne[i] = true;
  caso.mescola(donne);
  QVector<int> cognomi;
  for (int i = 0; i < 150; ++i) cognomi << i;
  caso.mescola(cognomi);
  // Taken after the first shuffle, so the 30 surnames that come twice are a random choice. The
  // shuffle that follows spreads the second occurrences among the others.
  QVector<int> ripetuti = cognomi.mid(0, kClienti - 150);
  cognomi += ripetuti;
  caso.mescola(cognomi);
  QVector<int> maschili, femminili;
  for (int i = 0; i < 56; ++i) maschili << i;
  for (int i = 0; i < 40; ++i) femminili << i;
  caso.mescola(maschili);
  caso.mescola(femminili);
  // Separate counters for men and women, so each list is walked without gaps however the sexes
  // alternate. The remainder starts a list again: the 57th man gets the first man's name.
  int im = 0, iff = 0;
  for (int i = 0; i < kClienti; ++i) {
    Soggetto& s = clienti[i];
    s.donna = donne.at(i);
    s.cognome = QString::fromUtf8(kCognomi[cognomi.at(i)]);
    s.nome = s.donna ? QString::fromUtf8(kNomiFemminili[femminili.at(iff++ % 40)])
                     : QString::fromUtf8(kNomiMaschili[maschili.at(im++ % 56)]);
  }
  // Two clients with the same surname and first name would be one person twice.
  QSet<QString> persone;
  for (Soggetto& s : clienti) {
    // Only the first name is drawn again, which leaves the surname counts as they were. The new
    // name may be one already in use elsewhere; what matters is that the pair is new.
    while (persone.contains(chiaveOrdine(s.cognome, s.nome)))
      s.nome = s.donna ? QString::fromUtf8(kNomiFemminili[caso.fino(40)]) : QString::fromUtf8(kNomiMaschili[caso.fino(56)]);
    persone.insert(chiaveOrdine(s.cognome, s.nome));
  }

  // Towns of birth and of residence: shuffled, then exchanged until exactly 19
  // clients live where they were born.
  QVector<int> nascite = distribuzione(kNumeroCitta, [](int i) { return kCitta[i].nati; });
  QVector<int> residenze = distribuzione(kNumeroCitta, [](int i) { return kCitta[i].residenti; });
  caso.mescola(nascite);
  caso.mescola(residenze);
  // Counts over all clients the places where town of birth and of residence coincide; each
  // comparison adds 0 or 1.
  auto uguali = [&] {
    int n = 0;
    for (int i = 0; i < kClienti; ++i) n += nascite.at(i) == residenze.at(i);
    return n;
  };
  // Only residences are exchanged, so the totals per town in kCitta hold throughout. The bound on
  // the rounds turns figures that cannot be met into an error instead of an endless loop.
  for (int giri = 0; uguali() != kStessaCitta; ++giri) {
    if (giri > 100000) return fallisci(QStringLiteral("Residenze non distribuibili"));
    const int a = caso.fino(kClienti), b = caso.fino(kClienti);
    const int prima = (nascite[a] == residenze[a]) + (nascite[b] == residenze[b]);
    // The matches the two clients would have after exchanging homes. With a equal to b it equals
    // prima, so nothing is swapped.
    const int dopo = (nascite[a] == residenze[b]) + (nascite[b] == residenze[a]);
    const bool troppi = uguali() > kStessaCitta;
    // An exchange is accepted only when it moves the count towards 19. One swap can change it by
    // two, so 18 may jump to 20; troppi then reverses the direction.
    if ((troppi && dopo < prima) || (!troppi && dopo > prima)) std::swap(residenze[a], residenze[b]);
  }
  QVector<int> decenni = distribuzione(6, [](int i) { return kDecenni[i].second; });
  caso.mescola(decenni);
  QVector<int> vie = distribuzione(14, [](int i) { return kVie[i].second; });
  caso.mescola(vie);
  for (int i = 0; i < kClienti; ++i) {
    Soggetto& s = clienti[i];
    s.nascita = nascite.at(i);
    s.residenza = residenze.at(i);
    s.via = QString::fromUtf8(kVie[vie.at(i)].first);
    // House numbers run from 1 to 149.
    s.civico = QString::number(1 + caso.fino(149));
    const int decennio = kDecenni[decenni.at(i)].first;
    // Within 1925-1978, and on a day when the town of birth had its province of today.
    for (int tentativi = 0;; ++tentativi) {
      if (tentativi > 1000) return fallisci(QStringLiteral("Nessuna data di nascita per ") + s.cognome);
      // The first and last decades are cut short: 1920 gives 1925 .. 1929, five years, and 1970
      // gives 1970 .. 1978, nine years; 1950 gives the full 1950 .. 1959.
      const int primo = decennio == 1920 ? 1925 : decennio;
      const int ultimo = decennio == 1970 ? 1978 : decennio + 9;
      // Days stop at 28 so that any month and year drawn make a valid date, February included.
      const QDate d(primo + caso.fino(ultimo - primo + 1), 1 + caso.fino(12), 1 + caso.fino(28));
      s.data = d;
      s.codiceFiscale = codiceFiscale(s.cognome, s.nome, s.donna, kCitta[s.nascita], d);
      if (!s.codiceFiscale.isEmpty()) break;
    }
    const Citta& r = kCitta[s.residenza];
    // The first digit after the area code is 1 to 9 and six free digits follow, so a Milano number
    // is "02" and seven digits.
    s.telefono = QString::fromUtf8(r.prefisso) + QString::number(1 + caso.fino(9));
    for (int k = 0; k < 6; ++k) s.telefono += QString::number(caso.fino(10));
  }
  // Done before the sort, so the six are the first Lerici residents in drawing order, not in
  // alphabetical order. The table puts 13 clients there, enough for the six.
  int ufficio = 0;
  for (Soggetto& s : clienti)
    if (ufficio < kTelefoniUfficio && QString::fromUtf8(kCitta[s.residenza].nome) == QLatin1String("Lerici")) {
      s.telefonoUfficio = true;
      ++ufficio;
    }

  // Addresses: initial, full stop, surname, over the four domains in their numbers;
  // a client whose address is taken on one domain gets it on another.
  QVector<int> domini = distribuzione(4, [](int i) { return kDomini[i].second; });
  caso.mescola(domini);
  QSet<QString> indirizzi;
  for (int i = 0; i < kClienti; ++i) {
    Soggetto& s = clienti[i];
    // Clients with the same surname and initial collide here: "Gian Luca De Luca" and "Giulia De
    // Luca" both give "g.deluca", and only the domain can tell them apart.
    const QString locale = lettere(s.nome.left(1)) + QLatin1Char('.') + lettere(s.cognome);
    s.email = locale + QLatin1Char('@') + QString::fromUtf8(kDomini[domini.at(i)].first);
    // The exchange is made with a later client, whose address is not yet fixed; an earlier one's
    // is already in indirizzi. If the new domain is taken too, the search goes on from the next j.
    for (int j = i + 1; indirizzi.contains(s.email) && j < kClienti; ++j) {
      if (domini.at(j) == domini.at(i)) continue;
      std::swap(domini[i], domini[j]);
      s.email = locale + QLatin1Char('@') + QString::fromUtf8(kDomini[domini.at(i)].first);
    }
    // Reached with a repeated address when no later client could offer a free domain, as can
    // happen near the end of the list.
    if (indirizzi.contains(s.email)) return fallisci(QStringLiteral("Indirizzo ripetuto: ") + s.email);
    indirizzi.insert(s.email);
  }

  // Codes 2 to 181 by the alphabetical order, with a few neighbours exchanged as in an
  // archive filled over time; then the sexes the other rows need.
  std::sort(clienti.begin(), clienti.end(), [](const Soggetto& a, const Soggetto& b) {
    // The keys are all different thanks to the check on persone, so the result does not depend on
    // how a library's sort treats equal elements.
    return chiaveOrdine(a.cognome, a.nome) < chiaveOrdine(b.cognome, b.nome);
  });
  QVector<int> codici;
  // Code 1 is left for the professional, and 182 and 183 for the two companies.
  for (int i = 0; i < kClienti; ++i) codici << i + 2;
  for (int k = 0; k < 24; ++k) {
    // The bound of 179 keeps i + 1 inside the list. Only codes move, the clients stay in
    // alphabetical order, and a pair drawn twice may return to where it was.
    const int i = caso.fino(kClienti - 1);
    std::swap(codici[i], codici[i + 1]);
  }
  for (const auto& [codice, donna] : kSessiFissi) {
    // The position of the code in codici is also the position of its holder in clienti; neither
    // list may be reordered alone before the codes are copied. The fixed codes lie within 2 ..
    // 181, so the search finds them.
    const int i = int(codici.indexOf(codice));
    if (clienti.at(i).donna == donna) continue;
    int j = i + 1;
    // Looks further down for a client of the wanted sex, skipping holders of fixed codes, whose
    // own sex could be upset by the exchange. If a man holds code 6 and the first suitable woman
    // holds 9, she takes 6 and he takes 9.
    while (j < kClienti && (clienti.at(j).donna != donna ||
                            std::any_of(std::begin(kSessiFissi), std::end(kSessiFissi),
                                        [&](const auto& f) { return f.first == codici.at(j); })))
      ++j;
    if (j == kClienti) return fallisci(QStringLiteral("Sesso fisso non assegnabile"));
    std::swap(codici[i], codici[j]);
  }
  for (int i = 0; i < kClienti; ++i) clienti[i].codice = codici.at(i);

  // The rows, in the archive's order of names.
  struct Riga {
    // Used for ordering the rows, not written to the file.
    QString chiave;
    // Holds just the columns a row sets; a missing one becomes an empty field when the line is
    // written.
    std::map<QString, QVariant> campi;
  };
  QVector<Riga> righe;
  // Fixes the header and the order of the columns. A value stored under a name not listed here
  // would be left out without any message.
  const QStringList campi = {
      QStringLiteral("COGNOME-RAGSOC"), QStringLiteral("NOME"), QStringLiteral("CODICE"), QStringLiteral("CODICEUTENTE"),
      QStringLiteral("NATURA"), QStringLiteral("CLIENTI"), QStringLiteral("FORNITORI"), QStringLiteral("PROFESSIONISTI"),
      QStringLiteral("UTENTI"), QStringLiteral("IMPRESE"), QStringLiteral("GRUPPOLIBERO1"), QStringLiteral("GRUPPOLIBERO2"),
      QStringLiteral("TIPOLOGIA"), QStringLiteral("ALTRISOGGETTI"), QStringLiteral("LDINAS"), QStringLiteral("PDINAS"),
      QStringLiteral("DDINAS"), QStringLiteral("SESSO"), QStringLiteral("CALCCODICE"), QStringLiteral("CODFIS"),
      QStringLiteral("PIVA"), QStringLiteral("LDIRES"), QStringLiteral("PDIRES"), QStringLiteral("CAPDIRES"),
      QStringLiteral("IDIRES"), QStringLiteral("NCIVICODIRES"), QStringLiteral("NAZIONEDIRES"), QStringLiteral("LSEDELEG"),
      QStringLiteral("PSEDELEG"), QStringLiteral("CAPSEDELEG"), QStringLiteral("ISEDELEG"), QStringLiteral("NCIVICOSEDELEG"),
      QStringLiteral("NAZIONESEDELEG"), QStringLiteral("NAZIONESEDEOPE"), QStringLiteral("TELUFF1"), QStringLiteral("TELABI1"),
      QStringLiteral("EMAIL1"), QStringLiteral("LOGIN"), QStringLiteral("ALBO"), QStringLiteral("NUMEROALBO"),
      QStringLiteral("DATAALBO"), QStringLiteral("ISADMIN"), QStringLiteral("PERMESSI"), QStringLiteral("TITOLOPROFESSIONALE"),
      QStringLiteral("VISUALIZZAZIONEAGENDA"), QStringLiteral("ORALAVOROINI"), QStringLiteral("ORALAVOROFIN"),
      QStringLiteral("AGENDAPRIVATE"), QStringLiteral("ULTIMOGRUPPO"), QStringLiteral("TODOLISTINDEX"),
      QStringLiteral("AGENDALASTUPDATE"), QStringLiteral("AGENDALASTREFRESH")};
  const QString si = QStringLiteral("SI"), no = QStringLiteral("NO"), italia = QStringLiteral("ITALIA");
  const QString iso = QStringLiteral("yyyy-MM-dd");
  for (const Soggetto& s : clienti) {
    Riga r{chiaveOrdine(s.cognome, s.nome), {}};
    auto& c = r.campi;
    c[QStringLiteral("COGNOME-RAGSOC")] = s.cognome;
    c[QStringLiteral("NOME")] = s.nome;
    c[QStringLiteral("CODICE")] = s.codice;
    // Text, one less than the code: the client with code 2 has "1".
    c[QStringLiteral("CODICEUTENTE")] = QString::number(s.codice - 1);
    c[QStringLiteral("NATURA")] = QStringLiteral("PERSONA FISICA");
    c[QStringLiteral("CLIENTI")] = si;
    for (const char* f : {"FORNITORI", "PROFESSIONISTI", "UTENTI", "IMPRESE", "ALTRISOGGETTI"}) c[QString::fromLatin1(f)] = no;
    c[QStringLiteral("TIPOLOGIA")] = QStringLiteral("10000000");
    c[QStringLiteral("LDINAS")] = QString::fromUtf8(kCitta[s.nascita].nome);
    c[QStringLiteral("PDINAS")] = QString::fromUtf8(kCitta[s.nascita].provincia);
    c[QStringLiteral("DDINAS")] = s.data.toString(iso);
    c[QStringLiteral("SESSO")] = s.donna ? QStringLiteral("FEMMINILE") : QStringLiteral("MASCHILE");
    c[QStringLiteral("CALCCODICE")] = true;
    c[QStringLiteral("CODFIS")] = s.codiceFiscale;
    c[QStringLiteral("LDIRES")] = QString::fromUtf8(kCitta[s.residenza].nome);
    c[QStringLiteral("PDIRES")] = QString::fromUtf8(kCitta[s.residenza].provincia);
    c[QStringLiteral("IDIRES")] = s.via;
    c[QStringLiteral("NCIVICODIRES")] = s.civico;
    c[QStringLiteral("NAZIONEDIRES")] = italia;
    c[s.telefonoUfficio ? QStringLiteral("TELUFF1") : QStringLiteral("TELABI1")] = s.telefono;
    c[QStringLiteral("EMAIL1")] = s.email;
    righe << r;
  }
  {
    // The studio's professional: the program's only user and its administrator.
    const Citta spezia{"La Spezia", "SP", "0187", 0, 0};
    // Appended after the clients; the sort over righe puts it in its alphabetical place.
    Riga r{chiaveOrdine(QStringLiteral("Bertoni"), QStringLiteral("Marco")), {}};
    auto& c = r.campi;
    c[QStringLiteral("COGNOME-RAGSOC")] = QStringLiteral("Bertoni");
    c[QStringLiteral("NOME")] = QStringLiteral("Marco");
    c[QStringLiteral("CODICE")] = 1;
    c[QStringLiteral("CODICEUTENTE")] = QStringLiteral("PROF.1");
    c[QStringLiteral("NATURA")] = QStringLiteral("PERSONA FISICA");
    c[QStringLiteral("UTENTI")] = si;
    c[QStringLiteral("TIPOLOGIA")] = QStringLiteral("00001000");
    c[QStringLiteral("LDINAS")] = QString::fromUtf8(spezia.nome);
    c[QStringLiteral("PDINAS")] = QString::fromUtf8(spezia.provincia);
    const QDate nato(1968, 5, 14);
    c[QStringLiteral("DDINAS")] = nato.toString(iso);
    c[QStringLiteral("SESSO")] = QStringLiteral("MASCHILE");
    c[QStringLiteral("CALCCODICE")] = true;
    const QString cf = codiceFiscale(QStringLiteral("Bertoni"), QStringLiteral("Marco"), false, spezia, nato);
    // The date is fixed here, so there is no other one to try as there is for the clients.
    if (cf.isEmpty()) return fallisci(QStringLiteral("Codice fiscale del professionista non calcolabile"));
    c[QStringLiteral("CODFIS")] = cf;
    // The digits add up to 35, so the check digit appended is 5.
    c[QStringLiteral("PIVA")] = partitaIva(QStringLiteral("0481203096"));
    c[QStringLiteral("LDIRES")] = QStringLiteral("Milano");
    c[QStringLiteral("PDIRES")] = QStringLiteral("MI");
    c[QStringLiteral("CAPDIRES")] = QStringLiteral("20100");
    c[QStringLiteral("IDIRES")] = QStringLiteral("Via Montenapoleone");
    c[QStringLiteral("NCIVICODIRES")] = QStringLiteral("123");
    c[QStringLiteral("NAZIONEDIRES")] = italia;
    c[QStringLiteral("LSEDELEG")] = QStringLiteral("Milano");
    c[QStringLiteral("PSEDELEG")] = QStringLiteral("MI");
    c[QStringLiteral("CAPSEDELEG")] = QStringLiteral("20100");
    c[QStringLiteral("ISEDELEG")] = QStringLiteral("Via Montenapoleone n. 123");
    c[QStringLiteral("NAZIONESEDELEG")] = italia;
    c[QStringLiteral("NAZIONESEDEOPE")] = italia;
    c[QStringLiteral("LOGIN")] = QStringLiteral("MARCO");
    c[QStringLiteral("ALBO")] = QStringLiteral("Albo dei Geometri della Provincia di Milano");
    c[QStringLiteral("NUMEROALBO")] = QStringLiteral("1234");
    c[QStringLiteral("DATAALBO")] = QStringLiteral("2001-04-21");
    c[QStringLiteral("ISADMIN")] = true;
    c[QStringLiteral("PERMESSI")] = QStringLiteral("7777777777777777");
    c[QStringLiteral("TITOLOPROFESSIONALE")] = QStringLiteral("Geometra");
    c[QStringLiteral("VISUALIZZAZIONEAGENDA")] = 0;
    c[QStringLiteral("TODOLISTINDEX")] = 0;
    c[QStringLiteral("ORALAVOROINI")] = QStringLiteral("08:00:00");
    c[QStringLiteral("ORALAVOROFIN")] = QStringLiteral("19:00:00");
    c[QStringLiteral("AGENDAPRIVATE")] = false;
    c[QStringLiteral("ULTIMOGRUPPO")] = QStringLiteral("CLIENTI");
    c[QStringLiteral("AGENDALASTUPDATE")] = QStringLiteral("2018-03-19 17:53:51");
    c[QStringLiteral("AGENDALASTREFRESH")] = QStringLiteral("2018-10-23 18:56:31");
    righe << r;
  }
  // The two suppliers: an electricity and a telephone company, names made up.
  struct Societa {
    const char* nome;
    int codice;
    const char* tipologia;
    bool gruppi;
    const char* citta;
    const char* provincia;
    const char* cap;
    const char* via;
    // The first ten digits of the VAT number; partitaIva() supplies the eleventh.
    const char* numero;
  };
  const Societa societa[] = {
      {"ENERGIA TIRRENA S.P.A.", 182, "010000", true, "Roma", "RM", "00100", "Via dei Mille", "0735914021"},
      {"TELEFONIA ALPINA S.R.L.", 183, "01000000", false, "Milano", "MI", "20123", "Corso Magenta", "0902681537"},
  };
  for (const Societa& s : societa) {
    // A company has no first name, so the key is its name followed by the bare separator.
    Riga r{chiaveOrdine(QString::fromUtf8(s.nome), QString()), {}};
    auto& c = r.campi;
    c[QStringLiteral("COGNOME-RAGSOC")] = QString::fromUtf8(s.nome);
    c[QStringLiteral("CODICE")] = s.codice;
    c[QStringLiteral("CODICEUTENTE")] = QString::number(s.codice - 1);
    c[QStringLiteral("NATURA")] = QStringLiteral("PERSONA GIURIDICA");
    c[QStringLiteral("CLIENTI")] = no;
    c[QStringLiteral("FORNITORI")] = si;
    for (const char* f : {"PROFESSIONISTI", "UTENTI", "IMPRESE", "ALTRISOGGETTI"}) c[QString::fromLatin1(f)] = no;
    c[QStringLiteral("GRUPPOLIBERO1")] = s.gruppi ? si : no;
    c[QStringLiteral("GRUPPOLIBERO2")] = s.gruppi ? si : no;
    c[QStringLiteral("TIPOLOGIA")] = QString::fromLatin1(s.tipologia);
    c[QStringLiteral("SESSO")] = QStringLiteral("MASCHILE");
    c[QStringLiteral("CALCCODICE")] = true;
    // Computed once and used for both columns, so a company's tax code and VAT number cannot
    // differ.
    const QString piva = partitaIva(QString::fromLatin1(s.numero));
    c[QStringLiteral("CODFIS")] = piva;
    c[QStringLiteral("PIVA")] = piva;
    c[QStringLiteral("NAZIONEDIRES")] = italia;
    c[QStringLiteral("LSEDELEG")] = QString::fromUtf8(s.citta);
    c[QStringLiteral("PSEDELEG")] = QString::fromUtf8(s.provincia);
    c[QStringLiteral("CAPSEDELEG")] = QString::fromUtf8(s.cap);
    c[QStringLiteral("ISEDELEG")] = QString::fromUtf8(s.via);
    c[QStringLiteral("NCIVICOSEDELEG")] = QStringLiteral("2");
    c[QStringLiteral("NAZIONESEDELEG")] = italia;
    c[QStringLiteral("NAZIONESEDEOPE")] = italia;
    righe << r;
  }
  // Merges the professional and the companies into the clients' order; rows with equal keys would
  // keep the order in which they were added.
  std::stable_sort(righe.begin(), righe.end(), [](const Riga& a, const Riga& b) { return a.chiave < b.chiave; });
  for (const Riga& r : righe) {
    const auto piva = r.campi.find(QStringLiteral("PIVA"));
    // Checks the numbers with the program's own rule, independently of partitaIva(). Clients have
    // no PIVA entry and are passed over.
    if (piva != r.campi.end() && !shared::ControllaPartitaIVA(piva->second.toString()))
      return fallisci(QStringLiteral("Partita IVA non valida: ") + piva->second.toString());
  }

  QFile out(QString::fromLocal8Bit(argv[2]));
  // Opening empties an existing file, so it comes after the calculations and checks: a run stopped
  // by one of them leaves the previous file as it was.
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return fallisci(out.errorString());
  QString testo = campi.join(QLatin1Char(',')) + QLatin1Char('\n');
  for (const Riga& r : righe) {
    QStringList valori;
    for (const QString& f : campi) {
      const auto it = r.campi.find(f);
      // A column the row did not set bypasses campoCsv() and stays bare, the same form as a null.
      valori << (it == r.campi.end() ? QString() : campoCsv(it->second));
    }
    testo += valori.join(QLatin1Char(',')) + QLatin1Char('\n');
  }
  // Written as UTF-8 without the text mode, so line ends stay a single newline on every platform
  // and the bytes do not vary.
  out.write(testo.toUtf8());
  // The count is 183: 180 clients, the professional and two companies. The header is not included.
  std::printf("%d soggetti scritti in %s\n", int(righe.size()), argv[2]);
  return 0;
}
