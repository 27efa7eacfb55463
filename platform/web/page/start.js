// Starts the program on the page. Each query parameter of the address, name=value, becomes the
// program's arguments --name value (a parameter without a value, --name alone); the program
// reads them as the state (app/PageAddress.h).
"use strict";

// The address's parameters as they were typed. A "+" is the plus sign of a formula
// (function=1+sqrt(x)), not the blank of a submitted form that URLSearchParams reads it as;
// %XX escapes are decoded, and a part whose escapes are broken, or that holds a NUL (%00), which
// the program's arguments cannot carry, is passed on as written, so that the program names it
// as a parameter it cannot take.
const addressParameters = (search) => {
  const decoded = (text) => {
    try {
      const plain = decodeURIComponent(text);
      return plain.includes("\0") ? text : plain;
    } catch {
      return text;
    }
  };
  return search.replace(/^\?/, "").split("&").filter((part) => part !== "").map((part) => {
    const equals = part.indexOf("=");
    return equals < 0 ? [decoded(part), ""]
                      : [decoded(part.slice(0, equals)), decoded(part.slice(equals + 1))];
  });
};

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
    for (const [name, value] of addressParameters(location.search)) {
      args.push(`--${name}`);
      if (value !== "") args.push(value);
    }
    module.callMain(args);
  });
})();
