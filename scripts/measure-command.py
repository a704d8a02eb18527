#!/usr/bin/env python3
"""Times short runs of programs side by side: each round starts every program once, in turn, so that
the machine's load falls on all of them alike. Prints each program's median wall and CPU time (user
plus system, of the child alone, from wait4) and the ratios of the first program's medians to the
others', with the load average at the start and the end.

usage: measure-command.py [--rounds N] -- PROGRAM ARGS... [-- PROGRAM ARGS...]...
The output of the programs is thrown away; a program that fails stops the measurement.
"""
import os
import statistics
import sys
import time


def run_once(argv):
    start = time.perf_counter_ns()
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        try:
            os.execv(argv[0], argv)
        finally:
            os._exit(127)
    _, status, usage = os.wait4(pid, 0)
    wall = (time.perf_counter_ns() - start) / 1e6
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"measure-command: {' '.join(argv)} failed")
    return wall, (usage.ru_utime + usage.ru_stime) * 1e3


def main():
    args = sys.argv[1:]
    rounds = 30
    if len(args) >= 2 and args[0] == "--rounds":
        rounds = int(args[1])
        args = args[2:]
    if not args or args[0] != "--":
        sys.exit(__doc__)
    commands = []
    for arg in args:
        if arg == "--":
            commands.append([])
        else:
            commands[-1].append(arg)
    load_before = os.getloadavg()
    walls = [[] for _ in commands]
    cpus = [[] for _ in commands]
    for command in commands:  # one unmeasured run each: files in the page cache
        run_once(command)
    for _ in range(rounds):
        for i, command in enumerate(commands):
            wall, cpu = run_once(command)
            walls[i].append(wall)
            cpus[i].append(cpu)
    load_after = os.getloadavg()
    print(f"{rounds} rounds, load average {load_before[0]:.2f} at the start, {load_after[0]:.2f} at the end")
    for i, command in enumerate(commands):
        print(f"{' '.join(command)}: wall median {statistics.median(walls[i]):.2f} ms "
              f"(min {min(walls[i]):.2f}), CPU median {statistics.median(cpus[i]):.2f} ms")
    for i in range(1, len(commands)):
        print(f"ratio to {os.path.basename(commands[i][0])}: wall "
              f"{statistics.median(walls[0]) / statistics.median(walls[i]):.2f}, CPU "
              f"{statistics.median(cpus[0]) / statistics.median(cpus[i]):.2f}")


if __name__ == "__main__":
    main()
