object Designer: TForm
  Width = 380
  Height = 240
  object Page1: TCVPage
    Left = 10
    Top = 10
    Width = 360
    Height = 220
    BackGroundColor = clWhite
    object Stock: TCVTable
      Left = 10
      Top = 10
      Width = 340
      Height = 200
      ColumnList = <
        item
          Header = 'Dish'
          width = 160
          HeaderFont.Size = 3
          HeaderFont.Color = clWhite
          HeaderAlign = taLeft
          DataAlign = taLeft
        end
        item
          Header = 'Price'
          width = 80
          HeaderFont.Color = clYellow
          HeaderAlign = taRight
          DataAlign = taRight
        end
        item
          Header = 'In stock'
          width = 80
          HeaderFont.PrimaryFont = 'COURIER NEW'
          HeaderFont.Color = clWhite
          HeaderFont.Size = 1
        end>
      HeaderColor = clTeal
      ListColor1 = $00F0E0D0
      ListColor2 = clWhite
      Border = 2
      Spacing = 3
      headerHeight = 24
      RowHeight = 18
      MaxRows = 6
    end
  end
end
