#pragma once
// The sign-in step that gives an archive the full-text indexes its catalogue lists
// but the engine lacks (archives made before the program built them, an index
// dropped behind its back): they are made and filled from the rows, whatever the
// archive's version. On the server the users cannot change the structure, so the
// work runs as the archive's owner through the administrator.

namespace db {
class Session;
}

namespace archive {

// True when nothing was missing or everything was made. A failure is shown to the
// user and leaves the archive as it was: the next sign-in tries again.
bool CompletaIndiciTesto(db::Session& dati);

}  // namespace archive
