#!/usr/bin/env python3
"""Puts the headless command's --save, --picture and --load under real faults and prints, for each
fault, how many runs left the old day whole, the new day whole, or anything else.

    sudo python3 tools/store_fault_matrix.py [--cli build/cli/tidegravity-cli] [--kills 400] [--seed 9]

Faults: kill -9 at random moments of a save; kill -9 just before the n-th call of each system call a
save makes, and an injected EIO (ENOSPC for writes) at the n-th call, for every n (strace); a tmpfs and a
loop-mounted ext4 volume with exactly n pages free, for every n up to what the day needs, with and
without a second hard link to the old picture; --picture on a tmpfs at every fill level; a named pipe
in the place of the record or the picture; a station folder that is a link out of the tree.

A run counts as "old day" or "new day" only when the date folder holds exactly the two files of that
day, byte for byte, and what the command said agrees (success only with the new day, a failure only
with the old one). After every save run a normal save must give the new day whole with nothing left
beside it ("next save whole"). Needs root (mounts) and strace; no display.

The windows' own saves, the viewer and the deletion are driven by tools/store/window_save (built next
to the command): the month table's "CSV保存" and the sea-tide window's "PNG保存" on a full tmpfs and a
full ext4 volume at every fill level and over a named pipe, a device and a link to one; a folder of the
user's in the date folder (mode 555); the station folder's fsync and the rename back both failing; a
lock held by another program; a day half deleted and an empty date folder; damaged days in the viewer.
These rows count "lost or hidden" (a file of the user's gone, replaced by less, or moved out of
sight) and "failure as success" (success reported, or nothing said, while the disk says otherwise).
As an ordinary user, the rows that need no mount run alone (--only).
"""
import fcntl
import stat
import argparse
import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

DAY = ["--station", "331", "--date", "1996-07-15"]
NEW_DAY = DAY + ["--tide-class", "大潮", "--high", "5:12", "--format", "record"]
SAVE = NEW_DAY + ["--save"]
DATE = "96_07_15"
SAVE_CALLS = ["write", "fsync", "fdatasync", "rename", "renameat", "renameat2", "unlink", "unlinkat",
              "rmdir", "mkdir", "mkdirat", "flock"]


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


class Matrix:
    def __init__(self, cli, work):
        self.cli = os.path.abspath(cli)
        self.work = work
        self.rows = []
        self.env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        self.env["QT_QPA_PLATFORM"] = "offscreen"
        ref = tempfile.mkdtemp(dir=work)
        # The new day is the 15th with tide data; the old one the 16th's picture and record under the
        # 15th's names, so that every file of the two days differs.
        self.run(SAVE, ref)
        self.run(["--station", "331", "--date", "1996-07-16", "--save"], ref)
        folder = os.path.join(ref, "elifatad", "331")
        self.new = (read(f"{folder}/{DATE}/{DATE}.bmp"), read(f"{folder}/{DATE}/{DATE}.dat"))
        self.old = (read(f"{folder}/96_07_16/96_07_16.bmp"), read(f"{folder}/96_07_16/96_07_16.dat"))
        assert all(self.new) and all(self.old) and self.new[0] != self.old[0] and self.new[1] != self.old[1]
        shutil.rmtree(ref)

    def run(self, args, cwd, prefix=(), timeout=60):
        p = subprocess.run(list(prefix) + [self.cli] + args, cwd=cwd, env=self.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, timeout=timeout)
        return p.returncode, p.stderr.decode(errors="replace")

    # ---- a day on disk -------------------------------------------------------------------------

    def put_old_day(self, cwd, first_save=False):
        """The old day below cwd; with first_save, no day and no folders at all."""
        shutil.rmtree(os.path.join(cwd, "elifatad"), ignore_errors=True)
        self.first_save = first_save
        if first_save:
            return None
        folder = os.path.join(cwd, "elifatad", "331", DATE)
        os.makedirs(folder)
        for data, ext in zip(self.old, ("bmp", "dat")):
            with open(f"{folder}/{DATE}.{ext}", "wb") as f:
                f.write(data)
        return folder

    def state(self, cwd):
        station = os.path.join(cwd, "elifatad", "331")
        if getattr(self, "first_save", False):
            # Before the first save there was no day: "old" is no date folder (the folders above it
            # may have been made), with nothing but the store's own leftovers beside it.
            names = os.listdir(station) if os.path.isdir(station) else []
            if all(n.startswith(".") for n in names):
                return "old"
        names = os.listdir(station)
        if any(n != DATE and not n.startswith(".") for n in names):
            return "else"

        def holds(folder, day):
            try:
                files = sorted(os.listdir(folder))
            except OSError:
                return False
            return files == [f"{DATE}.bmp", f"{DATE}.dat"] and (
                read(f"{folder}/{DATE}.bmp"), read(f"{folder}/{DATE}.dat")) == day

        date = os.path.join(station, DATE)
        if holds(date, self.old):
            return "old"
        if holds(date, self.new):
            return "new"
        if not os.path.lexists(date) and holds(os.path.join(station, f".{DATE}.old"), self.old):
            return "old (aside)"
        return "else"

    def outcome(self, cwd, code):
        """The day's state, checked against what the command said (None: it was killed)."""
        s = self.state(cwd)
        if code == 0 and s != "new":
            return "else"  # success reported without the new day
        if code not in (0, None) and code > 0 and s not in ("old", "old (aside)"):
            return "else"  # failure reported, but the old day is not there
        return s

    def next_save_whole(self, cwd):
        self.first_save = False
        code, _ = self.run(SAVE, cwd)
        station = os.path.join(cwd, "elifatad", "331")
        return code == 0 and self.state(cwd) == "new" and os.listdir(station) == [DATE]

    # ---- rows ------------------------------------------------------------------------------------

    def row(self, fault, outcomes, note=""):
        counts = {k: outcomes.count(k) for k in ("old", "new", "old (aside)", "else")}
        self.rows.append((fault, len(outcomes), counts, note))
        print(f"  {fault}: {len(outcomes)} runs, {counts} {note}", file=sys.stderr, flush=True)

    def save_runs(self, fault, cwd, prefixes, before=None, first_save=False):
        outcomes, next_ok = [], 0
        for prefix in prefixes:
            self.put_old_day(cwd, first_save)
            if before:
                before(cwd)
            code, _ = self.run(SAVE, cwd, prefix)
            outcomes.append(self.outcome(cwd, None if code == -signal.SIGKILL else code))
            next_ok += self.next_save_whole(cwd)
        self.row(fault, outcomes, f"(next save whole: {next_ok}/{len(prefixes)})")

    # ---- faults ----------------------------------------------------------------------------------

    def random_kills(self, runs, seed):
        cwd = tempfile.mkdtemp(dir=self.work)
        times = []
        for _ in range(7):
            self.put_old_day(cwd)
            start = time.monotonic()
            self.run(SAVE, cwd)
            times.append(time.monotonic() - start)
        whole = statistics.median(times)
        rng = random.Random(seed)
        outcomes, next_ok = [], 0
        for _ in range(runs):
            self.put_old_day(cwd)
            # The save comes at the end of a run: most kills fall into its last third.
            delay = rng.uniform(0.6, 1.1) * whole if rng.random() < 0.8 else rng.uniform(0, 1.1) * whole
            p = subprocess.Popen([self.cli] + SAVE, cwd=cwd, env=self.env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
            time.sleep(delay)
            p.send_signal(signal.SIGKILL)
            code = p.wait()
            outcomes.append(self.outcome(cwd, None if code == -signal.SIGKILL else code))
            next_ok += self.next_save_whole(cwd)
        self.row("kill -9 at a random moment of --save", outcomes,
                 f"(run {whole * 1000:.0f} ms; next save whole: {next_ok}/{runs})")
        shutil.rmtree(cwd)

    def call_counts(self, cwd, first_save):
        self.put_old_day(cwd, first_save)
        log = os.path.join(self.work, "counts")
        self.run(SAVE, cwd, ["strace", "-f", "-qq", "-c", "-o", log, "-e", "trace=" + ",".join(SAVE_CALLS)])
        counts = {}
        for line in open(log):
            parts = line.split()
            if len(parts) >= 5 and parts[-1] in SAVE_CALLS and parts[3].isdigit():
                counts[parts[-1]] = int(parts[3])
        return counts

    def injected(self):
        cwd = tempfile.mkdtemp(dir=self.work)
        kinds = (("signal=KILL", "", "kill -9 before the n-th {}"),
                 ("error", "", "the n-th {} fails"),
                 ("error", "+", "{} fails from the n-th call on"))
        for first_save in (False, True):
            counts = self.call_counts(cwd, first_save)
            for what, then, fault in kinds:
                for call, n in sorted(counts.items()):
                    if what == "error":
                        inject = "error=ENOSPC" if call == "write" else "error=EIO"
                    else:
                        inject = what
                    prefixes = [["strace", "-f", "-qq", "-o", "/dev/null", "-e", f"trace={call}", "-e",
                                 f"inject={call}:{inject}:when={k}{then}"] for k in range(1, n + 1)]
                    name = fault.format(call) + f", n = 1..{n}" + (" (first save)" if first_save else "")
                    self.save_runs(name, cwd, prefixes, first_save=first_save)
        shutil.rmtree(cwd)

    def mount(self, kind, size_kib):
        point = tempfile.mkdtemp(dir=self.work)
        if kind == "tmpfs":
            subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size_kib}k", "tmpfs", point], check=True)
            return point, None
        image = point + ".img"
        with open(image, "wb") as f:
            f.truncate(size_kib * 1024)
        subprocess.run(["mkfs.ext4", "-q", "-F", "-b", "4096", "-m", "0", image], check=True)
        subprocess.run(["mount", "-o", "loop", image, point], check=True)
        return point, image

    def unmount(self, point, image):
        subprocess.run(["umount", point], check=True)
        if image:
            os.remove(image)
        os.rmdir(point)

    @staticmethod
    def leave_free(cwd, pages):
        filler = os.path.join(cwd, "filler")
        block = b"x" * 4096
        with open(filler, "wb", buffering=0) as f:
            try:
                while True:
                    f.write(block)
            except OSError:
                pass
            size = f.seek(0, os.SEEK_END)
            f.truncate(max(0, size - pages * 4096))
        os.sync()

    def fill_levels(self, kind, hard_link):
        point, image = self.mount(kind, 2048 if kind == "tmpfs" else 8192)
        pages = sum((len(b) + 4095) // 4096 for b in self.new)
        outcomes, next_ok = [], 0
        # ext4 needs a few blocks more than the files' own (extents, the new folder's block).
        top = pages + (2 if kind == "tmpfs" else 8)
        for free in range(0, top + 1):
            self.put_old_day(point)
            linked = os.path.join(point, "linked.bmp")
            if hard_link:
                if os.path.exists(linked):
                    os.remove(linked)
                os.link(os.path.join(point, "elifatad", "331", DATE, f"{DATE}.bmp"), linked)
            self.leave_free(point, free)
            code, _ = self.run(SAVE, point)
            outcomes.append(self.outcome(point, code))
            os.remove(os.path.join(point, "filler"))
            next_ok += self.next_save_whole(point)
        self.unmount(point, image)
        levels = f"0..{top} pages free" if kind == "tmpfs" else f"0..{top} blocks given back by the filler"
        name = "full tmpfs" if kind == "tmpfs" else "full ext4 (loop)"
        self.row(f"{name} at every fill level, {levels}" +
                 (", old picture hard-linked" if hard_link else ""), outcomes,
                 f"(next save whole: {next_ok}/{len(outcomes)})")

    def picture_fill_levels(self):
        point, image = self.mount("tmpfs", 1024)
        pages = (len(self.new[0]) + 4095) // 4096
        outcomes = []
        picture = os.path.join(point, "day.bmp")
        # A file smaller than the new picture, so that writing over it in place would need more room.
        older = b"BM an older picture " * 200
        for free in range(0, pages + 2):
            with open(picture, "wb") as f:
                f.write(older)
            self.leave_free(point, free)
            code, _ = self.run(DAY + ["--picture", "day.bmp"], point)
            os.remove(os.path.join(point, "filler"))
            data = read(picture)
            whole = sorted(os.listdir(point)) == ["day.bmp"]  # nothing left beside it
            # The new file is the day's picture, byte for byte the one the store saves.
            state = "old" if data == older else "new" if data == self.new[0] else "else"
            if not whole or (code == 0 and state != "new") or (code != 0 and state != "old"):
                state = "else"
            outcomes.append(state)
        self.unmount(point, image)
        self.row(f"--picture on a full tmpfs, 0..{pages + 1} pages free", outcomes, "(old file / new file)")

    def named_pipes(self):
        cwd = tempfile.mkdtemp(dir=self.work)
        results = []
        for which in ("dat", "bmp"):
            for _ in range(3):
                folder = self.put_old_day(cwd)
                path = f"{folder}/{DATE}.{which}"
                os.remove(path)
                os.mkfifo(path)
                try:
                    code, _ = self.run(["--load", f"{folder}/{DATE}.dat"], cwd, timeout=10)
                    results.append(f"{which}: returned {code}")
                except subprocess.TimeoutExpired:
                    results.append(f"{which}: HUNG")
        hung = sum("HUNG" in r for r in results)
        self.rows.append(("named pipe as record or picture, --load", len(results),
                          {"returned": len(results) - hung, "hung": hung}, "; ".join(sorted(set(results)))))
        shutil.rmtree(cwd)

    def station_link(self):
        cwd = tempfile.mkdtemp(dir=self.work)
        outcomes = []
        for _ in range(3):
            shutil.rmtree(os.path.join(cwd, "elifatad"), ignore_errors=True)
            shutil.rmtree(os.path.join(cwd, "outside"), ignore_errors=True)
            os.makedirs(os.path.join(cwd, "outside", "331"))
            os.makedirs(os.path.join(cwd, "elifatad"))
            os.symlink(os.path.join(cwd, "outside", "331"), os.path.join(cwd, "elifatad", "331"))
            code, err = self.run(SAVE, cwd)
            outside = os.listdir(os.path.join(cwd, "outside", "331"))
            outcomes.append("refused, nothing outside" if code == 1 and not outside and "保存出来ませんでした" in err
                            else f"else (exit {code}, outside: {outside})")
        self.rows.append(("station folder is a link out of the tree, --save", len(outcomes),
                          {k: outcomes.count(k) for k in set(outcomes)}, ""))
        shutil.rmtree(cwd)

    # ---- the windows, the user's files, the lock, deletion and the viewer ------------------------

    def tool(self, args, cwd, timeout=30):
        tool = os.path.join(os.path.dirname(self.cli), "..", "tools", "store", "window_save")
        try:
            p = subprocess.run([tool] + args, cwd=cwd, env=self.env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, timeout=timeout)
        except subprocess.TimeoutExpired:
            return None, "", "HUNG"
        err = "\n".join(l for l in p.stderr.decode(errors="replace").splitlines() if "QStandardPaths" not in l)
        return p.returncode, p.stdout.decode(errors="replace"), err

    def judged(self, fault, results, note=""):
        """results: (lost_or_hidden, failure_as_success, what) per run."""
        lost = sum(r[0] for r in results)
        silent = sum(r[1] for r in results)
        whats = sorted(set(r[2].replace("\n", " / ") for r in results))
        self.rows.append((fault, len(results), {"lost": lost, "silent": silent}, note + "; ".join(whats)[:300]))
        print(f"  {fault}: {len(results)} runs, lost/hidden {lost}, failure as success {silent} {whats[:4]}",
              file=sys.stderr, flush=True)

    def window_reference(self, kind):
        cwd = tempfile.mkdtemp(dir=self.work)
        self.tool([kind, "ref." + kind], cwd)
        data = read(os.path.join(cwd, "ref." + kind))
        shutil.rmtree(cwd)
        assert data
        return data

    def window_fill_levels(self, kind, fs):
        new = self.window_reference(kind)
        point, image = self.mount(fs, 1024 if fs == "tmpfs" else 8192)
        older = b"an older file of the user's " * 300  # bigger than a page: written over it would show
        target = os.path.join(point, "mine." + kind)
        pages = (len(new) + 4095) // 4096
        top = pages + (2 if fs == "tmpfs" else 8)
        results = []
        for free in range(0, top + 1):
            with open(target, "wb") as f:
                f.write(older)
            self.leave_free(point, free)
            code, _, err = self.tool([kind, target], point)
            os.remove(os.path.join(point, "filler"))
            data = read(target)
            names = sorted(n for n in os.listdir(point) if n != "lost+found")
            lost = data not in (older, new) or names != ["mine." + kind]
            silent = (code == 0 and data != new) or (code != 0 and data != older) or code is None
            results.append((lost, silent, f"exit {code}: {'new' if data == new else 'old' if data == older else 'ELSE'}"))
        self.unmount(point, image)
        name = "month table CSV保存" if kind == "csv" else "sea-tide PNG保存"
        self.judged(f"{name} on a full {fs} at every level, 0..{top} pages free", results)

    def window_special_targets(self):
        cwd = tempfile.mkdtemp(dir=self.work)
        results = []
        for kind in ("csv", "png"):
            cases = [("fifo", lambda p: os.mkfifo(p))]
            if os.geteuid() == 0:
                cases.append(("device", lambda p: os.mknod(p, 0o666 | stat.S_IFCHR, os.makedev(1, 3))))
            cases.append(("link to a fifo", lambda p: (os.mkfifo(p + ".fifo"), os.symlink(p + ".fifo", p))))
            if os.geteuid() == 0:
                # Never a link to the real /dev/null as root: a save that replaces what a link names
                # would replace the machine's own.
                cases.append(("link to a device", lambda p: (
                    os.mknod(p + ".dev", 0o666 | stat.S_IFCHR, os.makedev(1, 3)), os.symlink(p + ".dev", p))))
            else:
                cases.append(("link to /dev/null", lambda p: os.symlink("/dev/null", p)))
            for what, make in cases:
                target = os.path.join(cwd, f"t-{kind}-{what.replace(' ', '_').replace('/', '')}")
                make(target)
                before = os.lstat(target)
                null_before = os.stat("/dev/null")
                code, _, err = self.tool([kind, target], cwd, timeout=15)
                after = os.lstat(target)
                null_after = os.stat("/dev/null")
                same = (stat.S_IFMT(before.st_mode) == stat.S_IFMT(after.st_mode) and before.st_ino == after.st_ino
                        and stat.S_ISCHR(null_after.st_mode) and null_before.st_ino == null_after.st_ino)
                lost = not same
                silent = code == 0 or code is None
                results.append((lost, silent, f"{kind} {what}: exit {code}"))
        shutil.rmtree(cwd)
        self.judged("window saves to a FIFO, a device, a link to one", results)

    def users_folder(self):
        cwd = tempfile.mkdtemp(dir=self.work)
        os.chmod(cwd, 0o777)
        results = []
        for mode in (0o555, 0o755):
            self.put_old_day(cwd)
            folder = os.path.join(cwd, "elifatad", "331", DATE)
            photos = os.path.join(folder, "photos")
            os.mkdir(photos)
            with open(os.path.join(photos, "catch.jpg"), "wb") as f:
                f.write(b"fish")
            os.chmod(photos, mode)
            code, err = self.run(SAVE, cwd)
            kept = read(os.path.join(photos, "catch.jpg")) == b"fish"
            station = os.listdir(os.path.join(cwd, "elifatad", "331"))
            day = read(f"{folder}/{DATE}.dat")
            lost = not kept or station != [DATE]
            silent = (code == 0 and day != self.new[1]) or (code != 0 and day != self.old[1]) or \
                     (code != 0 and "photos" not in err)
            results.append((lost, silent, f"mode {mode:o}: exit {code}"))
            if os.path.lexists(photos):
                os.chmod(photos, 0o755)
            for root, dirs, _ in os.walk(cwd):  # a folder hidden away keeps its mode
                for d in dirs:
                    os.chmod(os.path.join(root, d), 0o755)
        shutil.rmtree(cwd)
        self.judged("a folder of the user's in the date folder, --save", results)

    def double_fault(self):
        cwd = tempfile.mkdtemp(dir=self.work)
        results = []
        # fsync: the picture, the record, the new folder, then the station folder after the exchange;
        # renameat2: the exchange, then the exchange back.
        for fsync_n, rename_n in ((4, 2), ("4+", 2), (4, 1000), ("4+", 1000), (3, 1000)):
            self.put_old_day(cwd)
            prefix = ["strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync,renameat2",
                      "-e", f"inject=fsync:error=EIO:when={fsync_n}",
                      "-e", f"inject=renameat2:error=EIO:when={rename_n}"]
            code, err = self.run(SAVE, cwd, prefix)
            state = self.state(cwd)
            lost = state not in ("old", "new")
            silent = (code == 0 and state != "new") or (code != 0 and state != "old")
            results.append((lost, silent, f"fsync #{fsync_n}, rename #{rename_n}: exit {code}, {state}"))
        shutil.rmtree(cwd)
        self.judged("station fsync after the exchange fails, and the rename back", results)

    def held_lock(self):
        cwd = tempfile.mkdtemp(dir=self.work)
        results = []
        for what in ("--save", "deletion"):
            self.put_old_day(cwd)
            station = os.path.join(cwd, "elifatad", "331")
            fd = os.open(station, os.O_RDONLY | os.O_DIRECTORY)
            fcntl.flock(fd, fcntl.LOCK_EX)
            start = time.monotonic()
            if what == "--save":
                try:
                    code, err = self.run(SAVE, cwd, timeout=20)
                except subprocess.TimeoutExpired:
                    code, err = None, "HUNG"
            else:
                code, _, err = self.tool(["delete"], cwd, timeout=20)
            took = time.monotonic() - start
            os.close(fd)
            state = self.state(cwd)
            lost = state != "old"
            silent = code == 0 or code is None
            results.append((lost, silent, f"{what}: exit {code} after {took:.1f} s, {err.strip()[:60]}"))
        shutil.rmtree(cwd)
        self.judged("station lock held by another program (20 s limit)", results)

    def half_deleted(self):
        cwd = tempfile.mkdtemp(dir=self.work)
        results = []
        for what in ("record only", "picture only", "empty date folder"):
            folder = self.put_old_day(cwd)
            if what != "picture only":
                os.remove(f"{folder}/{DATE}.bmp")
            if what != "record only":
                os.remove(f"{folder}/{DATE}.dat")
            code, _, err = self.tool(["delete"], cwd)
            gone = not os.path.lexists(folder)
            silent = not gone and code == 0  # nothing deleted and nothing said
            results.append((False, silent, f"{what}: exit {code}, folder {'gone' if gone else 'STAYS'}"))
        shutil.rmtree(cwd)
        self.judged("deleting a half-deleted day or an empty date folder", results)

    def damaged_in_viewer(self):
        cwd = tempfile.mkdtemp(dir=self.work)
        results = []
        cases = [("0-byte record", "dat", b""), ("record not code page 932", "dat", b"\x81\r\n" * 45),
                 ("10 MB record", "dat", b"A" * (10 * 1024 * 1024)),
                 ("bitmap cut short", "bmp", None)]
        for what, ext, data in cases:
            folder = self.put_old_day(cwd)
            path = f"{folder}/{DATE}.{ext}"
            if data is None:
                data = read(path)[: len(read(path)) // 2]
            with open(path, "wb") as f:
                f.write(data)
            code, out, err = self.tool(["view"], cwd)
            said = code == 1 and "壊れて" in err
            results.append((False, not said, f"{what}: {'said damaged' if said else 'SHOWN: ' + out.strip()[:40]}"))
        shutil.rmtree(cwd)
        self.judged("damaged day opened in the viewer", results)

    def report(self):
        print("| fault | runs | old day whole | new day whole | anything else | notes |")
        print("|---|---|---|---|---|---|")
        for fault, runs, counts, note in self.rows:
            if "lost" in counts:
                print(f"| {fault} | {runs} | lost or hidden: {counts['lost']} | failure as success: "
                      f"{counts['silent']} | | {note} |")
            elif "old" in counts:
                old = counts["old"] + counts["old (aside)"]
                aside = f" ({counts['old (aside)']} aside)" if counts["old (aside)"] else ""
                print(f"| {fault} | {runs} | {old}{aside} | {counts['new']} | {counts['else']} | {note} |")
            else:
                print(f"| {fault} | {runs} | | | | {counts} {note} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", default="build/cli/tidegravity-cli")
    parser.add_argument("--kills", type=int, default=400)
    parser.add_argument("--seed", type=int, default=9)
    parser.add_argument("--only", default="",
                        help="comma-separated: kills,inject,fill,picture,pipe,link,windows,targets,user,double,lock,"
                             "half,viewer")
    args = parser.parse_args()
    only = set(filter(None, args.only.split(",")))
    if os.geteuid() != 0 and (not only or only & {"fill", "picture", "windows"}):
        sys.exit("store_fault_matrix: the mount rows need root; as another user choose from "
                 "--only kills,inject,pipe,link,targets,user,double,lock,half,viewer")
    work = tempfile.mkdtemp(prefix="tg-faults-")
    os.chmod(work, 0o755)
    try:
        m = Matrix(args.cli, work)
        if not only or "kills" in only:
            m.random_kills(args.kills, args.seed)
        if not only or "inject" in only:
            m.injected()
        if not only or "fill" in only:
            for kind in ("tmpfs", "ext4"):
                for hard_link in (False, True):
                    m.fill_levels(kind, hard_link)
        if not only or "picture" in only:
            m.picture_fill_levels()
        if not only or "pipe" in only:
            m.named_pipes()
        if not only or "link" in only:
            m.station_link()
        if not only or "windows" in only:
            for kind in ("csv", "png"):
                for fs in ("tmpfs", "ext4"):
                    m.window_fill_levels(kind, fs)
        if not only or "targets" in only:
            m.window_special_targets()
        if not only or "user" in only:
            m.users_folder()
        if not only or "double" in only:
            m.double_fault()
        if not only or "lock" in only:
            m.held_lock()
        if not only or "half" in only:
            m.half_deleted()
        if not only or "viewer" in only:
            m.damaged_in_viewer()
        m.report()
    finally:
        subprocess.run(["sh", "-c", f"grep -o '{work}[^ ]*' /proc/mounts | xargs -r -n1 umount -l"])
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
