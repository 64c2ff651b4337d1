#!/usr/bin/env python3
"""The window's frame budget on the real scenes, measured from outside.

Starts an X server of its own (Xvfb), writes the walks through the scenes as input scripts
(fendra_walks), plays each in the game's window with --frame-log, and reports per part of the
walk: the longest frame, the frames over 16 ms, and the frame rate while frames are shown; the
first frame's time from the process start; the share of a core the game takes while it
stands still on a Classic level (from /proc/PID/stat); and its peak memory by the end of the
main menu (VmHWM in /proc/PID/status).

    bench/window_frames.py [--build build/default] [--display :44] [--out /tmp/frames]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

BUDGET_MS = 16.0
TICKS = os.sysconf("SC_CLK_TCK")


def read_parts(script):
    """The script's frames: how many, and the first frame of every part (from its comments)."""
    parts, frame = [], 0
    with open(script) as lines:
        for line in lines:
            line = line.strip()
            if line.startswith("# part: "):
                parts.append((frame, line[len("# part: "):]))
            elif line and not line.startswith("#"):
                frame += int(line.split(":")[1].strip(" }")) if line.startswith('{"wait"') else 1
    return frame, parts


def read_frame_log(path):
    frames = []
    with open(path) as lines:
        for line in lines:
            if line.startswith("#"):
                continue
            number, start, length, shown = line.split()
            frames.append((int(number), float(start), float(length), None if shown == "-" else float(shown)))
    return frames


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime and stime


def peak_kilobytes(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def play(game, script, data_dir, log, display):
    """Plays the script in the window; returns the launch time and the CPU samples."""
    total, _ = read_parts(script)
    env = dict(os.environ, DISPLAY=display)
    launched = time.monotonic() * 1000
    process = subprocess.Popen([game, "--data-dir", data_dir, "--seed", "1", "--input", script,
                                "--frame-log", log], env=env, stderr=subprocess.DEVNULL)
    samples = []
    try:
        while process.poll() is None:
            try:
                samples.append((time.monotonic() * 1000, cpu_seconds(process.pid), peak_kilobytes(process.pid)))
                with open(log) as lines:
                    done = sum(1 for _ in lines) - 1
            except (FileNotFoundError, ProcessLookupError):
                done = 0
            if done > total + 30:
                break
            time.sleep(0.1)
    finally:
        if process.poll() is None:
            process.terminate()
        process.wait(10)
    return launched, samples


def cpu_share(samples, begin, end):
    inside = [s for s in samples if begin <= s[0] <= end]
    if len(inside) < 2:
        return None
    return (inside[-1][1] - inside[0][1]) / ((inside[-1][0] - inside[0][0]) / 1000)


def report(name, script, log, launched, samples):
    _, parts = read_parts(script)
    frames = read_frame_log(log)
    print(f"== {name}: {len(frames)} frames")
    first = next(f for f in frames if f[3] is not None)
    print(f"first frame shown {first[3] - launched:.1f} ms after the process started")
    bounds = parts + [(len(frames), None)]
    worst_all = 0
    for (begin, part), (end, _) in zip(bounds, bounds[1:]):
        # Frame 0 is the first frame, whose own budget is the 100 ms from the start.
        inside = [f for f in frames[max(begin, 1):end]]
        if not inside:
            continue
        longest = max(inside, key=lambda f: f[2])
        worst_all = max(worst_all, longest[2])
        over = [f for f in inside if f[2] > BUDGET_MS]
        shown = [f for f in inside if f[3] is not None]
        seconds = (inside[-1][1] - inside[0][1]) / 1000
        rate = (len(inside) - 1) / seconds if seconds > 0 else 0
        line = (f"  {part:<26} longest {longest[2]:6.2f} ms (frame {longest[0]}), {len(over)} over "
                f"{BUDGET_MS:.0f} ms, {rate:5.1f} frames/s, {len(shown)}/{len(inside)} shown")
        if part == "menu":
            before = [s for s in samples if s[0] <= inside[-1][1]]
            if before:
                line += f", peak memory {before[-1][2] / 1024:.1f} MB"
        if part.startswith("still"):
            share = cpu_share(samples, inside[0][1] + 2000, inside[-1][1] - 1000)
            if share is not None:
                line += f", {100 * share:.2f} % of a core"
        print(line)
        for f in over[:5]:
            print(f"      frame {f[0]} at {f[1] - launched:.0f} ms: {f[2]:.2f} ms")
    print(f"  longest frame after the first: {worst_all:.2f} ms")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/default")
    parser.add_argument("--display", default=":44")
    parser.add_argument("--out", default=None, help="keep the scripts and frame logs here")
    args = parser.parse_args()
    out = args.out or tempfile.mkdtemp(prefix="fendra-frames-")
    os.makedirs(out, exist_ok=True)
    game = os.path.join(args.build, "app", "fendra")
    subprocess.run([os.path.join(args.build, "bench", "fendra_walks"), out], check=True,
                   stdout=subprocess.DEVNULL)

    server = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        for name, prefs in (("first-launch", None), ("modes", "modes-prefs.json")):
            data_dir = os.path.join(out, name + "-data")
            shutil.rmtree(data_dir, ignore_errors=True)
            os.makedirs(data_dir)
            if prefs:
                shutil.copy(os.path.join(out, prefs), os.path.join(data_dir, "prefs.json"))
            script = os.path.join(out, name + ".jsonl")
            log = os.path.join(out, name + "-frames.log")
            launched, samples = play(game, script, data_dir, log, args.display)
            report(name, script, log, launched, samples)
    finally:
        server.terminate()
        server.wait(10)
    return 0


if __name__ == "__main__":
    sys.exit(main())
