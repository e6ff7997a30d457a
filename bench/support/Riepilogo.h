#pragma once
// A console reporter that also keeps each benchmark's time per iteration (one run,
// or the median of --benchmark_repetitions=N) and the runs that failed, for the
// ratios a program prints last. Each ratio is printed beside its aim; a ratio with
// a side that failed or never ran is printed as missing, never as a number, and the
// program's exit status says whether every figure was there and within its aim.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace prestazioni {

// Google Benchmark's set-up. With no options of the caller's, the program's benchmarks
// take turns `ripetizioni` times over and each ratio is of the two medians: a single
// run meets the machine in one mood, and its neighbour in another.
inline void InizializzaATurni(int argc, char** argv, int ripetizioni) {
  static std::string volte, turni = "--benchmark_enable_random_interleaving=true";
  static std::vector<char*> argomenti;
  argomenti.assign(argv, argv + argc);
  if (argc == 1) {
    volte = "--benchmark_repetitions=" + std::to_string(ripetizioni);
    argomenti.insert(argomenti.end(), {volte.data(), turni.data()});
  }
  int n = static_cast<int>(argomenti.size());
  benchmark::Initialize(&n, argomenti.data());
}

class Riepilogo : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const std::string nome = r.run_name.function_name;
      if (r.error_occurred) {
        errori[nome] = r.error_message.empty() ? std::string("errore") : r.error_message;
        continue;
      }
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median") tempi[nome] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Whether a file the program's fixtures are made from is there. When it is not, the
  // program measures nothing (its fixtures would have nothing to build on) and every
  // figure it compares is missing, with the file named.
  bool presente(const std::string& file) {
    if (!file.empty() && std::filesystem::exists(file)) return true;
    fileMancante = file.empty() ? std::string("(nessun percorso)") : file;
    return false;
  }

  // Time of `a` over time of `b`; negative when either is missing or failed.
  double rapporto(const std::string& a, const std::string& b) const {
    if (errori.count(a) || errori.count(b)) return -1;
    const auto x = tempi.find(a), y = tempi.find(b);
    return x != tempi.end() && y != tempi.end() && y->second > 0 ? x->second / y->second : -1;
  }

  // Prints "riepilogo: <descrizione> = <a/b> (obiettivo <= <obiettivo>)" and keeps
  // the outcome for esito(). A small ratio keeps three significant digits.
  void confronta(const std::string& descrizione, const std::string& a, const std::string& b, double obiettivo) {
    const double v = rapporto(a, b);
    if (v < 0) {
      std::string perche = fileMancante.empty() ? std::string() : "file di sistema mancante: " + fileMancante;
      for (const std::string& n : {a, b}) {
        const auto e = errori.find(n);
        if (e == errori.end() && (tempi.count(n) || !fileMancante.empty())) continue;
        perche += (perche.empty() ? "" : "; ") + n + ": " + (e != errori.end() ? e->second : std::string("non misurato"));
      }
      std::printf("riepilogo: %s = MANCANTE (%s) (obiettivo <= %g)\n", descrizione.c_str(), perche.c_str(), obiettivo);
      mancanti.push_back(descrizione);
      return;
    }
    const bool oltre = v > obiettivo;
    std::printf("riepilogo: %s = %s (obiettivo <= %g)%s\n", descrizione.c_str(), numero(v).c_str(), obiettivo,
                oltre ? " OLTRE L'OBIETTIVO" : "");
    if (oltre) oltreObiettivo.push_back(descrizione);
  }

  // A figure measured outside Google Benchmark (a count, a size) against its aim.
  void confrontaValore(const std::string& descrizione, double valore, double obiettivo) {
    const bool oltre = valore > obiettivo;
    std::printf("riepilogo: %s = %s (obiettivo <= %g)%s\n", descrizione.c_str(), numero(valore).c_str(), obiettivo,
                oltre ? " OLTRE L'OBIETTIVO" : "");
    if (oltre) oltreObiettivo.push_back(descrizione);
  }

  // 0 when every figure was measured within its aim; otherwise 1, after naming the
  // figures missing or over their aims, and the runs that failed.
  int esito(const char* programma) const {
    for (const auto& [nome, e] : errori) std::printf("%s: misura %s fallita: %s\n", programma, nome.c_str(), e.c_str());
    for (const std::string& m : mancanti) std::printf("%s: MANCANTE: %s\n", programma, m.c_str());
    for (const std::string& o : oltreObiettivo) std::printf("%s: OLTRE L'OBIETTIVO: %s\n", programma, o.c_str());
    if (!fileMancante.empty()) std::printf("%s: file di sistema mancante: %s\n", programma, fileMancante.c_str());
    const bool ok = errori.empty() && mancanti.empty() && oltreObiettivo.empty() && fileMancante.empty();
    std::printf("%s: %s\n", programma, ok ? "ogni misura nel suo obiettivo" : "misure mancanti o oltre l'obiettivo");
    return ok ? 0 : 1;
  }

  static std::string numero(double v) {
    char testo[32];
    std::snprintf(testo, sizeof testo, v < 1 ? "%.3g" : "%.2f", v);
    return testo;
  }

  std::string fileMancante;  // see presente()
  std::map<std::string, double> tempi;
  std::map<std::string, std::string> errori;
  std::vector<std::string> mancanti, oltreObiettivo;
};

}  // namespace prestazioni
