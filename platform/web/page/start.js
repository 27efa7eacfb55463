// Starts the program on the page. Each query parameter of the address, name=value, becomes the
// program's arguments --name value (a parameter without a value, --name alone); the program
// reads them as the state (app/PageAddress.h).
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
      args.push(`--${name}`);
      if (value !== "") args.push(value);
    }
    module.callMain(args);
  });
})();
