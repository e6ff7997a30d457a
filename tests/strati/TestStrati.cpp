// The layering of the tree, checked on the real sources: every file under src/
// belongs to one library; libraries link only downwards (app, shell, areas,
// shared, platform; an area never links another area); every #include of a file
// under src/ names a library that the including target links; the platform's
// test programs link nothing above the platform.
// The build writes the targets, their files and their links to strati.txt.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <functional>

namespace {

struct Target {
  QString nome;
  QString cartella;  // relative to the project root
  QStringList file;  // relative to the project root
  QStringList legami;
};

// Where a folder sits in the layers. Folders outside src/ (tests, tools, bench)
// have no rank: they may link anything, but their includes are checked too.
struct Strato {
  int rango = -1;  // platform 0, shared 1, areas 2, shell 3, app 4
  QString area;    // the first folder under src/
};

Strato stratoDi(const QString& cartella) {
  if (!cartella.startsWith(QLatin1String("src/")) && cartella != QLatin1String("src")) return {};
  const QString area = cartella.section(QLatin1Char('/'), 1, 1);
  if (area == QLatin1String("platform")) return {0, area};
  if (area == QLatin1String("shared")) return {1, area};
  if (area == QLatin1String("shell")) return {3, area};
  if (area == QLatin1String("app")) return {4, area};
  return {2, area};
}

// The tree as the checks see it: targets and a way to read a file's text.
struct Albero {
  QHash<QString, Target> target;
  QStringList fileSorgente;  // every .h/.cpp under src/, relative to the root
  std::function<bool(const QString&)> esiste;
  std::function<QString(const QString&)> testo;
};

QString relativo(const QString& radice, const QString& percorso) {
  return QDir(radice).relativeFilePath(QDir::cleanPath(percorso));
}

Albero alberoReale() {
  const QString radice = QStringLiteral(QUORLEN_SOURCE_DIR);
  Albero a;
  QFile f(QStringLiteral(QUORLEN_STRATI_FILE));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return a;
  QString corrente;
  for (const QString& riga : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QString valore = riga.mid(2);
    if (riga.startsWith(QLatin1String("T "))) {
      corrente = valore.section(QLatin1Char(' '), 0, 0);
      a.target[corrente] = {corrente, relativo(radice, valore.section(QLatin1Char(' '), 1)), {}, {}};
    } else if (riga.startsWith(QLatin1String("S "))) {
      const QString r = relativo(radice, valore);
      if (!r.startsWith(QLatin1String("..")) && QFile::exists(valore)) a.target[corrente].file << r;
    } else if (riga.startsWith(QLatin1String("L "))) {
      a.target[corrente].legami << valore;
    }
  }
  QDirIterator it(radice + QStringLiteral("/src"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) a.fileSorgente << relativo(radice, it.next());
  a.esiste = [radice](const QString& r) { return QFile::exists(radice + QLatin1Char('/') + r); };
  a.testo = [radice](const QString& r) {
    QFile s(radice + QLatin1Char('/') + r);
    return s.open(QIODevice::ReadOnly) ? QString::fromUtf8(s.readAll()) : QString();
  };
  return a;
}

QHash<QString, QString> proprietari(const Albero& a) {
  QHash<QString, QString> p;
  for (const Target& t : a.target)
    for (const QString& f : t.file) p.insert(f, t.nome);
  return p;
}

QSet<QString> chiusura(const Albero& a, const QString& nome) {
  QSet<QString> visti;
  QStringList daVedere{nome};
  while (!daVedere.isEmpty()) {
    const QString t = daVedere.takeLast();
    if (visti.contains(t)) continue;
    visti.insert(t);
    daVedere << a.target.value(t).legami;
  }
  return visti;
}

QStringList fileSenzaLibreria(const Albero& a) {
  const auto p = proprietari(a);
  QStringList r;
  for (const QString& f : a.fileSorgente)
    if (!p.contains(f)) r << f;
  return r;
}

QStringList legamiControCorrente(const Albero& a) {
  QStringList r;
  for (const Target& t : a.target) {
    const Strato da = stratoDi(t.cartella);
    if (da.rango < 0) continue;
    for (const QString& l : t.legami) {
      const Target& b = a.target.value(l);
      if (b.file.isEmpty()) continue;  // compile options and other interface-only targets
      const Strato verso = stratoDi(b.cartella);
      const bool giu = verso.rango >= 0 && (verso.rango < da.rango || verso.area == da.area);
      if (!giu) r << t.nome + QStringLiteral(" -> ") + l;
    }
  }
  return r;
}

// The file an #include names: beside the including file, then from src/ and
// tests/ (the include paths of the tree). Empty when it is not ours (Qt, system,
// generated).
QString risolvi(const Albero& a, const QString& da, const QString& incluso) {
  const QStringList candidati{QDir::cleanPath(da.section(QLatin1Char('/'), 0, -2) + QLatin1Char('/') + incluso),
                              QDir::cleanPath(QStringLiteral("src/") + incluso),
                              QDir::cleanPath(QStringLiteral("tests/") + incluso)};
  for (const QString& c : candidati)
    if (a.esiste(c)) return c;
  return {};
}

QStringList includeNonCollegati(const Albero& a) {
  static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                          QRegularExpression::MultilineOption);
  const auto p = proprietari(a);
  QStringList r;
  for (const Target& t : a.target) {
    const QSet<QString> raggiungibili = chiusura(a, t.nome);
    for (const QString& f : t.file) {
      auto m = include.globalMatch(a.testo(f));
      while (m.hasNext()) {
        const QString incluso = risolvi(a, f, m.next().captured(1));
        if (!incluso.startsWith(QLatin1String("src/"))) continue;
        const QString proprietario = p.value(incluso);
        if (proprietario.isEmpty())
          r << f + QStringLiteral(": ") + incluso + QStringLiteral(" belongs to no library");
        else if (!raggiungibili.contains(proprietario))
          r << f + QStringLiteral(" (") + t.nome + QStringLiteral(") includes ") + incluso + QStringLiteral(" of ") +
                   proprietario;
      }
    }
  }
  return r;
}

// Test programs of the platform (and their half of the test support) reach only
// libraries of the platform.
QStringList proveDiPiattaformaOltre(const Albero& a) {
  QStringList r;
  for (const Target& t : a.target) {
    const bool piattaforma = t.cartella.startsWith(QLatin1String("tests/platform/")) ||
                             t.nome == QLatin1String("quorlen_testsupport_platform");
    if (!piattaforma) continue;
    for (const QString& l : chiusura(a, t.nome)) {
      const Strato s = stratoDi(a.target.value(l).cartella);
      if (s.rango > 0) r << t.nome + QStringLiteral(" reaches ") + l;
    }
  }
  return r;
}

// The role folders of the shared library, and those the data routines and the
// grids must not reach: forms and dialogs sit above them.
const QStringList& cartelleRuolo() {
  static const QStringList c{QStringLiteral("servizi"), QStringLiteral("moduli"),    QStringLiteral("griglie"),
                             QStringLiteral("dati"),    QStringLiteral("dialoghi"),  QStringLiteral("documenti"),
                             QStringLiteral("scansione")};
  return c;
}

QString ruoloDi(const QString& file) {
  if (!file.startsWith(QLatin1String("src/shared/"))) return {};
  return file.count(QLatin1Char('/')) >= 3 ? file.section(QLatin1Char('/'), 2, 2) : QString();
}

QStringList includeDi(const Albero& a, const QString& file) {
  static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                          QRegularExpression::MultilineOption);
  QStringList r;
  for (auto m = include.globalMatch(a.testo(file)); m.hasNext();) {
    const QString incluso = risolvi(a, file, m.next().captured(1));
    if (incluso.startsWith(QLatin1String("src/"))) r << incluso;
  }
  return r;
}

// Every source of the shared library in one of its role folders, and no include
// from dati/ or griglie/ into moduli/ or dialoghi/.
QStringList ruoliViolati(const Albero& a) {
  QStringList r;
  for (const QString& f : a.fileSorgente) {
    const QString ruolo = ruoloDi(f);
    if (f.startsWith(QLatin1String("src/shared/")) && !cartelleRuolo().contains(ruolo))
      r << f + QStringLiteral(" is in no role folder");
    if (ruolo != QLatin1String("dati") && ruolo != QLatin1String("griglie")) continue;
    for (const QString& i : includeDi(a, f)) {
      const QString verso = ruoloDi(i);
      if (verso == QLatin1String("moduli") || verso == QLatin1String("dialoghi"))
        r << f + QStringLiteral(" includes ") + i;
    }
  }
  return r;
}

// The circles of a graph, each as its sorted members joined by " <-> ".
QStringList cerchi(const QHash<QString, QSet<QString>>& grafo) {
  QHash<QString, int> indice, basso;
  QStringList pila, r;
  QSet<QString> inPila;
  int prossimo = 0;
  std::function<void(const QString&)> visita = [&](const QString& v) {
    indice[v] = basso[v] = prossimo++;
    pila << v;
    inPila.insert(v);
    for (const QString& w : grafo.value(v)) {
      if (!indice.contains(w)) {
        visita(w);
        basso[v] = std::min(basso[v], basso[w]);
      } else if (inPila.contains(w)) {
        basso[v] = std::min(basso[v], indice[w]);
      }
    }
    if (basso[v] != indice[v]) return;
    QStringList componente;
    QString w;
    do {
      w = pila.takeLast();
      inPila.remove(w);
      componente << w;
    } while (w != v);
    if (componente.size() < 2 && !grafo.value(v).contains(v)) return;
    componente.sort();
    r << componente.join(QStringLiteral(" <-> "));
  };
  QStringList nodi = grafo.keys();
  nodi.sort();
  for (const QString& v : nodi)
    if (!indice.contains(v)) visita(v);
  r.sort();
  return r;
}

// Circles of #include between the files of src/.
QStringList cerchiDiFile(const Albero& a) {
  QHash<QString, QSet<QString>> grafo;
  for (const QString& f : a.fileSorgente)
    for (const QString& i : includeDi(a, f)) grafo[f].insert(i);
  return cerchi(grafo);
}

// A unit is a header with the sources of the same name; a source with no header of
// its own belongs to the first header of its folder that it includes (it implements
// part of it). Circles between the units under `cartella`.
QStringList cerchiDiUnita(const Albero& a, const QString& cartella) {
  auto base = [](const QString& f) { return f.section(QLatin1Char('.'), 0, -2); };
  auto unita = [&](const QString& f) {
    if (f.endsWith(QLatin1String(".cpp")) && !a.esiste(base(f) + QStringLiteral(".h"))) {
      const QString cartellaFile = f.section(QLatin1Char('/'), 0, -2);
      for (const QString& i : includeDi(a, f))
        if (i.section(QLatin1Char('/'), 0, -2) == cartellaFile) return base(i);
    }
    return base(f);
  };
  const QString radice = cartella + QLatin1Char('/');
  QHash<QString, QSet<QString>> grafo;
  for (const QString& f : a.fileSorgente) {
    if (!f.startsWith(radice)) continue;
    const QString da = unita(f);
    grafo[da];
    for (const QString& i : includeDi(a, f))
      if (i.startsWith(radice) && unita(i) != da) grafo[da].insert(unita(i));
  }
  return cerchi(grafo);
}

class StratiReali : public ::testing::Test {
 protected:
  static const Albero& albero() {
    static const Albero a = alberoReale();
    return a;
  }
};

TEST_F(StratiReali, LaDescrizioneDellaBuildEsiste) {
  ASSERT_TRUE(albero().target.contains(QStringLiteral("quorlen_platform"))) << QUORLEN_STRATI_FILE;
  EXPECT_TRUE(albero().target.contains(QStringLiteral("quorlen_shared")));
  EXPECT_FALSE(albero().fileSorgente.isEmpty());
}

TEST_F(StratiReali, OgniFileDiSrcStaInUnaLibreria) {
  EXPECT_EQ(fileSenzaLibreria(albero()).join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(StratiReali, LeLibrerieColleganoSoloVersoIlBasso) {
  EXPECT_EQ(legamiControCorrente(albero()).join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(StratiReali, OgniIncludeDiSrcVieneDaUnaLibreriaCollegata) {
  EXPECT_EQ(includeNonCollegati(albero()).join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(StratiReali, LeProveDellaPiattaformaColleganoSoloLaPiattaforma) {
  EXPECT_EQ(proveDiPiattaformaOltre(albero()).join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(StratiReali, LaLibreriaComuneStaInCartellePerRuolo) {
  EXPECT_EQ(ruoliViolati(albero()).join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(StratiReali, NessunCerchioDiInclude) {
  EXPECT_EQ(cerchiDiFile(albero()).join(QLatin1Char('\n')).toStdString(), "");
  EXPECT_EQ(cerchiDiUnita(albero(), QStringLiteral("src/shared")).join(QLatin1Char('\n')).toStdString(), "");
}

// The checks themselves, on a small tree with one fault of each kind.
TEST(StratiFinti, OgniViolazioneVieneTrovata) {
  Albero a;
  a.target[QStringLiteral("p")] = {QStringLiteral("p"), QStringLiteral("src/platform"),
                                   {QStringLiteral("src/platform/db/T.h")}, {}};
  a.target[QStringLiteral("s")] = {QStringLiteral("s"), QStringLiteral("src/shared"),
                                   {QStringLiteral("src/shared/M.h"), QStringLiteral("src/shared/M.cpp")},
                                   {QStringLiteral("p")}};
  a.target[QStringLiteral("x")] = {QStringLiteral("x"), QStringLiteral("src/archive"),
                                   {QStringLiteral("src/archive/C.cpp")}, {QStringLiteral("s")}};
  a.target[QStringLiteral("y")] = {QStringLiteral("y"), QStringLiteral("src/subjects"),
                                   {QStringLiteral("src/subjects/F.cpp")}, {QStringLiteral("x")}};
  a.target[QStringLiteral("t")] = {QStringLiteral("t"), QStringLiteral("tests/platform/db"),
                                   {QStringLiteral("tests/platform/db/P.cpp")}, {QStringLiteral("s")}};
  a.fileSorgente = {QStringLiteral("src/platform/db/T.h"), QStringLiteral("src/shared/M.h"),
                    QStringLiteral("src/shared/M.cpp"), QStringLiteral("src/archive/C.cpp"),
                    QStringLiteral("src/subjects/F.cpp"), QStringLiteral("src/archive/Orfano.h")};
  const QHash<QString, QString> testi{
      {QStringLiteral("src/platform/db/T.h"), QStringLiteral("#include \"shared/M.h\"\n#include <QString>\n")},
      {QStringLiteral("src/shared/M.cpp"), QStringLiteral("#include \"shared/M.h\"\n#include \"M.h\"\n")},
      {QStringLiteral("src/archive/C.cpp"), QStringLiteral("  #  include \"archive/Orfano.h\"\n")},
      {QStringLiteral("src/subjects/F.cpp"), QStringLiteral("#include \"platform/db/T.h\"\n")},
      {QStringLiteral("tests/platform/db/P.cpp"), QStringLiteral("#include \"shared/M.h\"\n")},
  };
  a.esiste = [&](const QString& f) { return a.fileSorgente.contains(f) || testi.contains(f); };
  a.testo = [&](const QString& f) { return testi.value(f); };

  EXPECT_EQ(fileSenzaLibreria(a), QStringList{QStringLiteral("src/archive/Orfano.h")});
  EXPECT_EQ(legamiControCorrente(a), QStringList{QStringLiteral("y -> x")});  // an area links another area
  QStringList include = includeNonCollegati(a);
  include.sort();
  EXPECT_EQ(include, (QStringList{
                         QStringLiteral("src/archive/C.cpp: src/archive/Orfano.h belongs to no library"),
                         QStringLiteral("src/platform/db/T.h (p) includes src/shared/M.h of s"),
                     }));
  EXPECT_EQ(proveDiPiattaformaOltre(a), QStringList{QStringLiteral("t reaches s")});
}

// The role folders and the circles, on a small tree of the shared library.
TEST(StratiFinti, RuoliECerchiVengonoTrovati) {
  Albero a;
  const QHash<QString, QString> testi{
      {QStringLiteral("src/shared/dati/D.h"), QStringLiteral("#include \"shared/moduli/M.h\"\n")},
      {QStringLiteral("src/shared/dati/D.cpp"), QStringLiteral("#include \"shared/dati/D.h\"\n")},
      {QStringLiteral("src/shared/griglie/G.cpp"), QStringLiteral("#include \"shared/dialoghi/F.h\"\n")},
      {QStringLiteral("src/shared/moduli/M.h"), QStringLiteral("")},
      {QStringLiteral("src/shared/moduli/M.cpp"), QStringLiteral("#include \"shared/moduli/M.h\"\n#include \"shared/moduli/A.h\"\n")},
      {QStringLiteral("src/shared/moduli/A.h"), QStringLiteral("")},
      {QStringLiteral("src/shared/moduli/AImpl.cpp"), QStringLiteral("#include \"platform/Altro.h\"\n#include \"shared/moduli/A.h\"\n#include \"shared/moduli/M.h\"\n")},
      {QStringLiteral("src/shared/dialoghi/F.h"), QStringLiteral("#include \"shared/dialoghi/H.h\"\n")},
      {QStringLiteral("src/shared/dialoghi/H.h"), QStringLiteral("#include \"shared/dialoghi/F.h\"\n")},
      {QStringLiteral("src/shared/Piatto.h"), QStringLiteral("")},
  };
  a.fileSorgente = testi.keys();
  a.esiste = [&](const QString& f) { return testi.contains(f); };
  a.testo = [&](const QString& f) { return testi.value(f); };

  QStringList ruoli = ruoliViolati(a);
  ruoli.sort();
  EXPECT_EQ(ruoli, (QStringList{
                       QStringLiteral("src/shared/Piatto.h is in no role folder"),
                       QStringLiteral("src/shared/dati/D.h includes src/shared/moduli/M.h"),
                       QStringLiteral("src/shared/griglie/G.cpp includes src/shared/dialoghi/F.h"),
                   }));
  EXPECT_EQ(cerchiDiFile(a), QStringList{QStringLiteral("src/shared/dialoghi/F.h <-> src/shared/dialoghi/H.h")});
  // AImpl.cpp implements A.h: the unit A reaches M, and M's source includes A.
  EXPECT_EQ(cerchiDiUnita(a, QStringLiteral("src/shared")),
            (QStringList{QStringLiteral("src/shared/dialoghi/F <-> src/shared/dialoghi/H"),
                         QStringLiteral("src/shared/moduli/A <-> src/shared/moduli/M")}));
}

}  // namespace
