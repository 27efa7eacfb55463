// Starts the program on the page. The page's address carries no arguments yet beyond the
// program's own (?zoom=2); every other query parameter is for the state, read in C++.
"use strict";

(() => {
  const notice = document.getElementById("notice");
  const say = (text) => {
    notice.textContent = text;
    notice.hidden = !text;
  };
  const lines = [];
  createLathora({
    print: (text) => console.log(text),
    printErr: (text) => {
      lines.push(text);
      console.warn(text);
      say(lines.join("\n"));
    },
  }).then((module) => {
    globalThis.lathora = module;
    const args = [];
    for (const [name, value] of new URLSearchParams(location.search)) {
      args.push(`--${name}`, value);
    }
    module.callMain(args);
  });
})();
