"""Kills Karvon at random moments, then fills its disk, and checks after each blow that nothing was lost.

Usage: crash_test.py DRIVER [KILLS]. It mounts a small file system, so it needs a mount namespace of its own.
"""
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# With the records that each adds: saving from three editors, two imports, the database tools, a template, the
# logbook's PDF and workbook, the tax office's pack in one archive, and the database packed into an archive.
ACTIONS = {"refuelling": 1, "trip": 1, "expense": 1, "import": 500, "finance-import": 500, "backup": 0, "restore": 0,
           "compact": 0, "template": 20, "logbook-pdf": 0, "logbook-xlsx": 0, "tax-pack": 0, "pack": 0}
# How long after its beginning each is killed at the latest, in seconds: the PDF's parts print only after the report
# is laid out, and the tax office's pack begins when its archive is being written.
KILL_WITHIN = {"compact": 1.5, "logbook-pdf": 5, "logbook-xlsx": 1.5, "tax-pack": 0.5}
# The exports write into their folder, which a full disk only shows as an error message; the tests see to that.
EXPORTS = ("logbook-", "tax-pack", "pack")
FULL_DISK_ACTIONS = [action for action in ACTIONS if not action.startswith(EXPORTS)]
# Those that store records, which say in the user's words that the disk is full.
SAVES = ("refuelling", "trip", "expense", "import", "finance-import")
# A file that a writer of archives works on beside its target before it takes the target's name.
ARCHIVE_WORK_FILE = re.compile(r".*\.zip\.\w{6}")
# What the data folder holds after a start; anything else is a work file that a killed action left behind.
KEPT = re.compile(r"karvon\.fdb|karvon\.ini|backup|export|templates|cestovni_nahrady_[A-Z]{2}_\d{4}-\d\d-\d\d\.json")
BACKUP = re.compile(r"Karvon \(.*\) -.*-\.(bak|bkp)")
# The driver's own scratch folders and Qt's runtime folder; the program leaves nothing else in the temporary folder.
OWN_TEMPORARY = re.compile(r"karvon_crash_driver-.*|runtime-.*")


class Installation:
    def __init__(self, driver, folder):
        self.driver = driver
        self.folder = folder
        self.temporary = Path(os.environ["TMPDIR"])
        self.chosen = folder.parent / "chosen"
        self.checks = 0
        (folder / "karvon.ini").write_text("[lokalizace]\nJazyk=english\n")
        self.records = 0
        self.finish(self.start("look"))

    def start(self, action):
        return subprocess.Popen([self.driver, self.folder, action], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def finish(self, process, read=()):
        """Returns the rest of the driver's report, and counts the records that it confirmed, also in lines read."""
        lines = list(read) + process.stdout.read().splitlines()
        process.wait()
        self.records += sum(int(line.split()[1]) for line in lines if line.startswith("confirmed"))
        return lines

    def check(self, what, unconfirmed):
        """The program starts on a sound database with every confirmed record, and the unconfirmed ones all or none."""
        lines = self.finish(self.start("look"))
        if lines not in ([f"records {self.records}"], [f"records {self.records + unconfirmed}"]):
            sys.exit(f"{what}: expected {self.records} records, but the next start said {lines}")
        self.records = int(lines[0].split()[1])
        leftovers = [path.name for path in self.folder.iterdir() if not KEPT.fullmatch(path.name)]
        leftovers += [f"backup/{path.name}" for path in self.folder.glob("backup/*") if not BACKUP.fullmatch(path.name)]
        leftovers += [f"{path.parent.name}/{path.name}" for path in self.exported()
                      if path.name.startswith("kv_tmp_") or ARCHIVE_WORK_FILE.fullmatch(path.name)]
        leftovers += [str(path) for path in self.temporary.iterdir() if not OWN_TEMPORARY.fullmatch(path.name)]
        if leftovers:
            sys.exit(f"{what}: the next start left {leftovers} behind")
        for path in self.temporary.glob("karvon_crash_driver-*"):
            shutil.rmtree(path)
        validation = subprocess.run(["gfix", "-user", "SYSDBA", "-validate", "-full", self.folder / "karvon.fdb"],
                                    capture_output=True, text=True)
        # A write that was cut off leaves unused pages behind, which are reported as warnings and harm nothing.
        if validation.returncode != 0 or re.search(r"Number of .* errors", validation.stdout + validation.stderr):
            sys.exit(f"{what}: the database does not validate: {validation.stdout}{validation.stderr}")
        self.checks += 1

    def exported(self):
        """What the exports wrote: into the program's export folder, and a pack into a folder that the user chose."""
        return [*self.folder.glob("export/*"), *self.chosen.glob("*")]

    def kill_during(self, action):
        process = self.start(action)
        before = []
        for line in process.stdout:
            if line.startswith("begin"):
                break
            before.append(line.strip())
        time.sleep(random.uniform(0, KILL_WITHIN.get(action, 0.4)))
        if process.poll() is not None:
            sys.exit(f"{action}: ended by itself: {self.finish(process, before)}")
        process.kill()
        self.finish(process, before)
        self.check(f"killed during {action}", ACTIONS[action])
        for folder in (self.folder / "backup", self.folder / "export", self.chosen):
            shutil.rmtree(folder, ignore_errors=True)

    def run_out_of_space_during(self, action):
        # Compaction and restore get as far as their safety copy.
        copies = {"restore": 2.5, "compact": 1.5}.get(action, 0)
        spare = int((self.folder / "karvon.fdb").stat().st_size * copies) + 50_000
        ballast = self.folder / "ballast"
        ballast.write_bytes(bytes(shutil.disk_usage(self.folder).free - spare))
        process = self.start(action)
        errors = [line for line in self.finish(process) if line.startswith("error")]
        if process.returncode != 0 or not errors:
            sys.exit(f"{action} on a full disk: ended with {process.returncode} and the errors {errors}")
        if action in SAVES and "There is not enough space in" not in errors[0]:
            sys.exit(f"{action} on a full disk: the user was not told that the disk is full: {errors[0]}")
        ballast.unlink()
        self.check(f"{action} on a full disk", 0)
        shutil.rmtree(self.folder / "backup", ignore_errors=True)
        print(f"{action} on a full disk: {errors[0][:110]}")


def main():
    driver, kills = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 100
    with tempfile.TemporaryDirectory() as name:
        root = Path(name)
        for folder in ("locks", "tmp", "killed", "full"):
            (root / folder).mkdir()
        os.environ.update(QT_QPA_PLATFORM="offscreen", FIREBIRD_LOCK=str(root / "locks"), TMPDIR=str(root / "tmp"))

        killed = Installation(driver, root / "killed")
        began = time.monotonic()
        for kill in range(kills):
            killed.kill_during(list(ACTIONS)[kill % len(ACTIONS)])
            if (kill + 1) % 50 == 0:
                print(f"{kill + 1} kills, {time.monotonic() - began:.0f} s, {killed.records} records", flush=True)
        print(f"killed {kills} times in {time.monotonic() - began:.0f} s; after each the program started, the "
              f"database validated and no work file was left; all {killed.records} records are there", flush=True)

        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=32m", "small", root / "full"], check=True)
        try:
            full = Installation(driver, root / "full")
            for action in FULL_DISK_ACTIONS:
                full.run_out_of_space_during(action)
            print(f"ran out of disk space during each of the {len(FULL_DISK_ACTIONS)} actions; all {full.records} records "
                  "are there")
        finally:
            subprocess.run(["umount", root / "full"], check=True)


main()
