/*
 * Checks the whole job, then loads the picture once, runs the commands on it in memory in the
 * order given, and saves it. Captions become commands before the input is opened, so a misspelt
 * last one costs no filter work. A failed check, load, command or save comes back as the error;
 * what the scratch writer's notice reports becomes the warning and does not stop the run.
 */
#include "core/commands/Batch.h"

#include "core/commands/FilterCommands.h"
#include "core/files/PictureFile.h"
#include "core/files/ScratchWriter.h"
#include "core/picture/BandPool.h"
#include "core/picture/UsableCpus.h"

#include <vector>

static QString knownCaptions()
{
    QStringList captions;
    for (const FilterCommandRow& row : FilterCommandRows())
        captions << QString("\"%1\"").arg(row.caption);
    return captions.join(", ");
}

BatchResult RunBatch(const BatchJob& job, const QStringList& scratchFolders)
{
    // Everything that can be checked is checked before the picture is read.
    std::vector<FilterCommand> commands;
    for (const QString& caption : job.commands) {
        const std::optional<FilterCommand> command = FilterCommandNamed(caption);
        if (!command)
            return {QString("There is no command \"%1\"; the commands are %2.")
                        .arg(caption, knownCaptions()), {}};
        commands.push_back(*command);
    }
    if (commands.empty())
        return {"No command was given.", {}};
    // Holds even when no command in the job reads the strength: 0 or 201 is refused for "Undo
    // colors" too.
    if (job.strength < 1 || job.strength > 200)
        return {QString("The strength %1 lies outside 1 to 200.").arg(job.strength), {}};

    BatchResult result;
    BandPool pool(UsableCpus());
    QImage loaded = LoadPicture(job.input, pool, &result.error);
    if (loaded.isNull())
        return result;
    ScratchWriter scratch;
    // Writes into result by reference, so result must outlive the writer and not be returned
    // before the Wait below.
    scratch.setFailureNotice([&result](const QString& why) { result.warning = why; });
    Picture picture(loaded);
    loaded = {}; // else a command in place would copy the picture before changing it
    const FilterSettings settings{.pool = pool,
                                  .strength = job.strength,
                                  .primary = job.primary,
                                  .scratch = &scratch,
                                  .scratchFolders = scratchFolders};
    // Each command works on what the one before left; the first failure skips the rest and the
    // save.
    for (FilterCommand command : commands)
        if (const EditResult edit = RunFilterCommand(picture, command, settings); !edit) {
            result.error = edit.error;
            break;
        }
    if (result.error.isEmpty())
        SavePicture(picture.Image(), job.output, pool, &result.error);
    scratch.Wait(); // the notice, if any, has been given when this returns
    return result;
}
