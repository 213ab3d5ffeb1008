object T: TCVTable
  Left = 2
  ColumnList = <
    item
      Header = 'a'#13#10'b' + 'c'
      HeaderFont.Size = 9
      DataAlign = taNone
    end>
  HTMLInside.Strings = (
    'x'
    '')
end
