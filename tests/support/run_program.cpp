/*
 * Feeds the child and drains both its output streams from a single poll loop, so that neither side
 * waits for ever on a full pipe. The three pipes are made first, the child is spawned on them, and
 * the parent then drops its copies of the child's ends. The loop normally ends once both outputs
 * are closed; only then is the child reaped and its status worked out.
 */
#include "tests/support/run_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

extern char** environ;

namespace testsupport {

RunResult runprogram(const std::string& path, const std::vector<std::string>& args,
                     const std::string& input) {
    int in[2];
    int out[2];
    int err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // Without this the child would hold the write end of its own standard input and never see its
    // end.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (rc != 0) throw std::runtime_error("posix_spawn " + path);

    std::signal(SIGPIPE, SIG_IGN);  // the child may stop reading early
    // A blocking write of a long input could hang while the child itself waits for its full output
    // pipe to be read.
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    RunResult result;
    std::size_t sent = 0;
    int writefd = in[1];
    if (input.empty()) {
        close(writefd);
        writefd = -1;
    }
    bool outopen = true;
    bool erropen = true;
    char buf[65536];
    while (outopen || erropen) {
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {writefd, POLLOUT, 0}};
        const nfds_t n = writefd >= 0 ? 3 : 2;
        // poll skips a negative descriptor and clears its revents, so output and error keep their
        // indexes.
        if (!outopen) fds[0].fd = -1;
        if (!erropen) fds[1].fd = -1;
        if (poll(fds, n, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (writefd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            const ssize_t w = write(writefd, input.data() + sent, input.size() - sent);
            if (w > 0) sent += static_cast<std::size_t>(w);
            // Any error but EAGAIN, such as EPIPE from a child that reads no further, gives up the
            // rest of the input.
            if (w < 0 && errno != EAGAIN) sent = input.size();
            if (sent == input.size()) {
                close(writefd);
                writefd = -1;
            }
        }
        for (int i = 0; i < 2; ++i) {
            if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            const ssize_t r = read(fds[i].fd, buf, sizeof buf);
            if (r > 0) {
                (i == 0 ? result.out : result.err).append(buf, static_cast<std::size_t>(r));
            } else {
                close(fds[i].fd);
                (i == 0 ? outopen : erropen) = false;
            }
        }
    }
    if (writefd >= 0) close(writefd);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    // A child killed by signal 6 gives 134.
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    return result;
}

}  // namespace testsupport
