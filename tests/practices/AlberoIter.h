#pragma once
// The practice's iter tree as a person reads it on the page "Iter della pratica":
// a row by the text it begins with, a branch opened by a click and the Right key.
#include "support/Utente.h"

#include <QAbstractItemModel>
#include <QString>
#include <QTreeView>

namespace prova {

// The first row, at any depth, whose text begins so; invalid when none.
inline QModelIndex NodoIter(QTreeView* albero, const QString& testo) {
  return albero->model()
      ->match(albero->model()->index(0, 0), Qt::DisplayRole, testo, 1, Qt::MatchRecursive | Qt::MatchStartsWith)
      .value(0);
}

// The row clicked and opened with the Right key.
inline bool ApriRamoIter(testsupport::Utente& u, QTreeView* albero, const QString& testo) {
  return u.cliccaCella(albero, NodoIter(albero, testo)) && u.premi(Qt::Key_Right);
}

// In the demonstration's succession 0002/2018, the document "Certificato di morte"
// under its step and task, each branch opened; clicked.
inline bool CertificatoDiMorte(testsupport::Utente& u, QTreeView* albero) {
  return albero && ApriRamoIter(u, albero, QStringLiteral("DENUNCIA DI SUCCESSIONE LEGITTIMA")) &&
         ApriRamoIter(u, albero, QStringLiteral("Controllo beni immobili con la committenza")) &&
         u.cliccaCella(albero, NodoIter(albero, QStringLiteral("Certificato di morte")));
}

}  // namespace prova
